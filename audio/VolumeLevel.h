#pragma once

// Loudness is kept as a level in hundredths of a decibel, 0 at full loudness down to kSilentLevel,
// the quietest level a sound can be given.
constexpr int kFullLevel = 0;
constexpr int kSilentLevel = -9600;

// The master volume factor (configuration and scripts, 0..1) as a level: 1.0 -> 0, 0.85 -> -1440,
// 0 -> -9600; factors outside 0..1 (and a factor that is not a number) are held to the range.
int volumeLevel(float volume);

// The amplitude gain of a level: 10^(level / 2000).
float levelGain(int level);

// The level of a sound heard `distance` away from its source, where `reach` is the distance at which
// it can no longer be heard, starting from `masterLevel` at the source. The gain falls linearly with
// distance, so half the reach sounds 6 dB quieter; at or beyond the reach it is kSilentLevel.
int distanceLevel(int masterLevel, float reach, float distance);
