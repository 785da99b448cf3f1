/*
 * Opens a pawn list or a world file from the data folder and accepts it only when it holds no
 * records.
 */
#include "engine/RecordlessLoaders.h"

#include "engine/Engine.h"
#include "engine/TextureList.h"
#include "engine/TokenReader.h"

bool loadRecordlessPawnList(Engine& engine, const std::string& name) {
    TokenReader in;
    if (!in.open(engine.buildMediaPath("data", name))) return false;
    std::string token;
    // Every token is scanned, so a "PAWN#" anywhere in the file fails the load.
    while (in.next(token)) {
        if (token == "PAWN#") {
            engine.log("Pawns Not Available Yet.");
            return false;
        }
    }
    return true;
}

bool loadRecordlessWorld(Engine& engine, const std::string& name) {
    TokenReader in;
    if (!in.open(engine.buildMediaPath("data", name))) return false;
    const std::string detailTexture = in.readToken();
    // A missing texture manager fails the same way as a texture that will not load.
    if (!engine.textures || engine.textures->load(engine, detailTexture) < 0) return false;
    if (in.readInt() != 0) {
        engine.log("World Groups Not Available Yet.");
        return false;
    }
    return true;
}
