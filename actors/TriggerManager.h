#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FixedName.h"
#include "math/Vector.h"

class Engine;
class GameScript;
class TokenReader;

enum class TriggerKind { Indoor, Outdoor, Script, Inert };

// A sphere the player's position is tested against every game frame. An inert trigger (a record
// whose kind word the file got wrong) has radius 0, which nothing is ever inside.
struct Trigger {
    math::Vec3 centre;
    float radius = 0.0f;  // world units as written: the file's scale places centres only
    Name32 method;        // the trigger-script method a script trigger calls
    TriggerKind kind = TriggerKind::Inert;
};

// A trigger file as written: the trigger script's file ("NULL" or nothing: none), the count it gives
// and the records it holds, at most that many; each with its kind word and the line it stands on.
struct TriggerFileEntry {
    Trigger trigger;
    std::string kindWord;
    int line = 0;
};
struct TriggerFileContents {
    Name32 scriptFile;
    int expected = 0;
    std::vector<TriggerFileEntry> entries;
};

// Reads an opened trigger file as TriggerManager::load does; tools that check a game read it through
// this too. The reader is left after the last record read.
TriggerFileContents readTriggerFile(TokenReader& in, int worldScale);

// The level's trigger spheres and the trigger script whose methods they call. The script is
// reachable from every other script as the global "TRIGGER"; its "Init" is never run by the engine.
class TriggerManager {
public:
    TriggerManager();
    ~TriggerManager();
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    // Reads "data/<name>": "ZEROSCALE" or three offsets, the trigger script's file ("NULL": none),
    // the trigger count and the records. False when the file cannot be opened, or when the script
    // fails to load ("Failed To Load Trigger Script."; then no records are read).
    bool load(Engine& engine, const std::string& name);

    // The frame's test, in file order: inside a sphere (strictly), an indoor trigger sets the engine's
    // indoors flag, an outdoor one clears it, and a script trigger calls its method. There is no
    // memory between frames: a script trigger calls its method on every frame the player stays inside.
    void test(Engine& engine, math::Vec3 playerPosition);

    int count() const { return static_cast<int>(triggers_.size()); }
    const Trigger& trigger(int index) const { return triggers_[index]; }
    GameScript* script() const { return script_.get(); }
    const Name32& scriptFile() const { return scriptFile_; }

private:
    std::vector<Trigger> triggers_;
    Name32 scriptFile_;
    std::unique_ptr<GameScript> script_;
};

// The game frame's trigger step: the level's triggers against the player's position; nothing while
// the level has no player.
void testTriggers(Engine& engine);
