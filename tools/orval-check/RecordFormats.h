#pragma once

#include <span>
#include <string_view>

// The keys a "BEGIN# ... END#" record file knows and what follows each, one letter per value token:
//   v a number or word with no file behind it   t an image in textures/   m a model in models/
//   e a particle effect name                    s a sound name            n the record's own name
//   k the particle type: "ANIMATED" takes two more values (the frame count, then the frame time)
struct RecordKey {
    std::string_view key;
    std::string_view values;
};

struct RecordFormat {
    std::string_view what;  // "weapon", "projectile type", "particle effect"
    std::span<const RecordKey> keys;
    bool needsRecord;  // start-up ends on a file without records
};

extern const RecordFormat kWeaponsFormat;
extern const RecordFormat kProjectilesFormat;
extern const RecordFormat kParticlesFormat;

// The key's entry, or null for a token the file's reader passes over.
const RecordKey* findRecordKey(const RecordFormat& format, std::string_view key);
