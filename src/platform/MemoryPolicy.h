#pragma once

namespace platform {

// Pictures of a whole virtual screen come and go with every cycle. Blocks of a megabyte and more
// are then taken from the system and given back when freed, instead of the allocator keeping
// them (its threshold otherwise grows with each such block freed), so the program's memory
// returns to its resting size between cycles. Call once at start.
void ReturnLargeBlocksToSystem();

}  // namespace platform
