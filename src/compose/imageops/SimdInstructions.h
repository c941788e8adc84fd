#pragma once

// The instructions an image operation may take: AVX where the processor has it, else SSE2. Both
// give the very same pixels; the tests hold them to it.
enum class SimdInstructions { Best, WithoutAvx };

// Whether an operation takes its AVX path: allowed, and the processor has AVX.
bool UseAvx(SimdInstructions instructions);
