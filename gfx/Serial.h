#pragma once
// Identities for GL objects that never repeat within a run, unlike GL names, which the driver
// reuses after deletion. The device's binding caches compare these.
#include <cstdint>

namespace gfx {

std::uint64_t nextSerial();

} // namespace gfx
