#include "audio/VolumeLevel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLevelsPerUnit = 9600.0f;
constexpr float kLevelsPerDecade = 2000.0f;  // hundredths of a decibel per factor of ten in amplitude

int clampLevel(float level) {
    if (!(level > kSilentLevel)) return kSilentLevel;  // also a level that is not a number
    return level >= kFullLevel ? kFullLevel : static_cast<int>(level);
}

}  // namespace

// Multiplied and offset in single precision as the factor is stored, so 0.85 gives exactly -1440.
int volumeLevel(float volume) {
    if (std::isnan(volume)) return kSilentLevel;
    const float unit = std::clamp(volume, 0.0f, 1.0f);
    const float scaled = unit * kLevelsPerUnit;
    return clampLevel(scaled - kLevelsPerUnit);
}

float levelGain(int level) { return std::pow(10.0f, static_cast<float>(level) / kLevelsPerDecade); }

int distanceLevel(int masterLevel, float reach, float distance) {
    if (!(distance > 0.0f)) return clampLevel(static_cast<float>(masterLevel));
    if (!(distance < reach)) return kSilentLevel;
    const float remaining = 1.0f - distance / reach;
    return clampLevel(static_cast<float>(masterLevel) + kLevelsPerDecade * std::log10(remaining));
}
