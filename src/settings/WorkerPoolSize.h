#pragma once

// General\CPU is the share of the processors given to image work, from 1 to 100.
constexpr int LargestCpuShare = 100;

// max(1, round(cpuShare × processors ÷ divisor)), halves to even. A stored share above the
// largest counts as the largest, so a stray value cannot start tens of thousands of threads.
int WorkerPoolSize(int cpuShare, int processors, int divisor);

class SettingsFacade;

// The photo workers of a window that composes frames: General\CPU (20 when unset) of this
// machine's processors over 25.
int PhotoWorkerCount(SettingsFacade& settings);
