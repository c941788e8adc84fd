#pragma once

// Hints (tool tips) of every window: bold "Tahoma" two points above the default hint font,
// drawn at opacity 180 of 255 so that the desktop shows through.
void InstallHintStyle();
