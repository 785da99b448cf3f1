#include "platform/AllocatorSettings.h"

#include <malloc.h>

namespace platform {
namespace {

constexpr int kMegabyte = 1024 * 1024;
// Free memory at the top of the heap is returned only beyond this much, so a frame's worth stays.
constexpr int kTrimThreshold = 256 * kMegabyte;
// Blocks below this size come from the heap (reused) rather than from their own mapping, which the
// system must map, fault in, zero and unmap on every allocation. Setting it also stops the allocator
// from moving the threshold by itself.
constexpr int kMapThreshold = 32 * kMegabyte;
// When the heap must grow, it grows by this much more, so growth happens a few times, not every frame.
constexpr int kTopPad = 64 * kMegabyte;

}  // namespace

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TOP_PAD, kTopPad);
#endif
}

}  // namespace platform
