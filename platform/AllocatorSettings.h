#pragma once

namespace platform {

// Tells the C allocator to keep freed memory for reuse instead of handing it back to the system. The
// software rasteriser allocates and frees many megabytes per frame; with the allocator's default
// thresholds every frame pays for fresh pages (system calls, page faults and zeroing) over and over.
// Call once at the start of the program, before the graphics driver is loaded.
void keepFreedMemoryForReuse();

}  // namespace platform
