/*
 * Returns 1, 2, 3 and so on from one static counter, so 0 is never issued.
 */
#include "gfx/Serial.h"

namespace gfx {

std::uint64_t nextSerial()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace gfx
