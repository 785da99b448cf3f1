#include "actors/PawnsFile.h"

#include <vector>

#include "actors/PawnList.h"
#include "core/TokenReader.h"
#include "engine/Engine.h"
#include "math/Angles.h"
#include "math/Rotation.h"

namespace {

math::Vec3 readVec3(TokenReader& in) {
    const float x = in.readFloat();
    const float y = in.readFloat();
    const float z = in.readFloat();
    return {x, y, z};
}

// Whatever token follows the yaw ends the record: an "ANIM#" brings its list, anything else is
// consumed unread, even the "PAWN#" of a record that follows at once.
std::vector<std::string> readAnimationFiles(TokenReader& in) {
    std::vector<std::string> files;
    if (in.readToken() != "ANIM#") return files;
    const int count = in.readInt();
    std::string file;
    for (int i = 0; i < count && in.next(file); ++i) files.push_back(file);
    return files;
}

PawnEntry readEntry(TokenReader& in, float worldScale, math::Vec3 offset) {
    PawnEntry entry;
    entry.line = in.line();
    PawnRecord& record = entry.record;
    record.modelFile = in.readToken();
    record.scriptFile = in.readToken();
    record.scriptName = in.readName();
    record.firstOrder = in.readName();
    const math::Vec3 place = readVec3(in) * worldScale + offset;
    const float yaw = in.readFloat() * math::kRadiansPerDegree;
    record.reference = math::matrixRotationY(yaw);
    record.reference.m[3][0] = place.x;
    record.reference.m[3][1] = place.y;
    record.reference.m[3][2] = place.z;
    entry.animationFiles = readAnimationFiles(in);
    return entry;
}

// Animation file i goes on track i + 1: track 0 keeps the model's own first set. A file that does not
// load leaves its track empty; the pawn lives on without it.
void addAnimations(Engine& engine, Pawn& pawn, const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!pawn.addAnimation(engine, files[i], static_cast<int>(i) + 1)) {
            engine.log("Could Not Load Animation:", files[i]);
        }
    }
}

}  // namespace

std::vector<PawnEntry> readPawnEntries(TokenReader& in, float worldScale) {
    const math::Vec3 offset = readVec3(in);
    std::vector<PawnEntry> entries;
    std::string token;
    while (in.next(token)) {
        if (token == "PAWN#") entries.push_back(readEntry(in, worldScale, offset));
    }
    return entries;
}

bool loadPawnsFile(Engine& engine, const std::string& name) {
    TokenReader in;
    if (!engine.pawns || !in.open(engine.mediaPath("data", name))) return false;
    for (const PawnEntry& entry : readPawnEntries(in, static_cast<float>(engine.config.worldScale))) {
        const int index = engine.pawns->load(engine, entry.record);
        if (index < 0) return false;
        addAnimations(engine, engine.pawns->pawn(index), entry.animationFiles);
    }
    return true;
}
