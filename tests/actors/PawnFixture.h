#pragma once

#include <string>

#include "actors/PawnList.h"
#include "actors/PawnsFile.h"
#include "actors/Player.h"
#include "binding/ScriptFixture.h"

// A tiny animated model: a box 2 units wide and 2 tall standing on its origin, one frame, one
// animation that holds it still.
inline const char* const kBoxModel = R"(xof 0303txt 0032

Frame Body {
  FrameTransformMatrix {
    1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;
  }
  Mesh BodyMesh {
    8;
    -1.0;0.0;-1.0;, -1.0;0.0;1.0;, 1.0;0.0;-1.0;, 1.0;0.0;1.0;,
    -1.0;2.0;-1.0;, -1.0;2.0;1.0;, 1.0;2.0;-1.0;, 1.0;2.0;1.0;;
    12;
    3;0,2,1;, 3;1,2,3;, 3;4,5,6;, 3;5,7,6;, 3;0,1,4;, 3;1,5,4;,
    3;2,6,3;, 3;3,6,7;, 3;0,4,2;, 3;2,4,6;, 3;1,3,5;, 3;3,7,5;;
  }
}

AnimationSet Stand {
  Animation {
    { Body }
    AnimationKey {
      2;
      2;
      0;3;0.0,0.0,0.0;;,
      4800;3;0.0,0.0,0.0;;;
    }
  }
}
)";

// An engine with the box model in its game root and a pawn list to fill from pawns files written by
// the test. Pawn scripts are written under their own names; the game script (from ScriptFixture)
// reads fields and runs commands on the current pawn.
class PawnFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        std::filesystem::create_directories(root / "models");
        writeFile("models/box.x", kBoxModel);
    }

    // Writes "data/pawns.orv" and loads it.
    bool loadPawns(const std::string& text) {
        writeFile("data/pawns.orv", text);
        return loadPawnsFile(*engine, "pawns.orv");
    }

    // A pawns file of one box pawn per script name, all at the origin, each running
    // "scripts/<name>.s" from "INIT".
    bool loadBoxPawns(std::initializer_list<std::string> names) {
        std::string text = "0 0 0\n";
        for (const std::string& name : names) text += "PAWN# box.x " + name + ".s " + name + " INIT 0 0 0 0 NULL#\n";
        return loadPawns(text);
    }

    void writePawnScript(const std::string& name, const std::string& body) {
        writeFile("scripts/" + name + ".s", name + " {\n" + body + "\n}\n");
    }

    Pawn& pawn(int index) { return engine->pawns->pawn(index); }
    int pawnCount() const { return engine->pawns->count(); }

    skValue scriptField(const Pawn& of, const char* name) {
        skValue value;
        of.script()->getField(skText::intern(name, static_cast<int>(std::strlen(name))), skText(), value);
        return value;
    }

    Player& placePlayer(math::Vec3 position) {
        engine->player = std::make_unique<Player>();
        engine->player->setPosition(position);
        return *engine->player;
    }

    bool logHas(const std::string& line) const {
        for (const std::string& logged : engine->messageLog.lines()) {
            if (logged == line) return true;
        }
        return false;
    }
};
