/*
 * Reads a trigger file into trigger spheres and tests them against the player each frame.
 * readTriggerFile reads the placement, the script's file and the count, then one record per kind
 * word. load keeps only the spheres and loads the script. test walks the spheres in file order,
 * either setting the indoors flag or calling script methods.
 */
#include "actors/TriggerManager.h"

#include <cstdlib>

#include "actors/Player.h"
#include "binding/GameScript.h"
#include "engine/Engine.h"
#include "core/TokenReader.h"

namespace {

constexpr std::string_view kZeroScale = "ZEROSCALE";
constexpr std::string_view kNoScript = "NULL";

// Centres are placed in double precision and stored as float, so a large offset does not round the
// scaled coordinate first.
struct Placement {
    double scale = 1.0;
    double offset[3] = {0.0, 0.0, 0.0};

    // Example: a world scale of 10 and offsets 100 0 0 turn a written centre (1, 2, 3) into (110,
    // 20, 30).
    math::Vec3 place(const double written[3]) const {
        return {static_cast<float>(written[0] * scale + offset[0]), static_cast<float>(written[1] * scale + offset[1]),
                static_cast<float>(written[2] * scale + offset[2])};
    }
};

// atof gives 0 for a token that is not a number, so a bad coordinate reads as 0 rather than
// failing.
double readNumber(TokenReader& in) { return std::atof(in.readToken().c_str()); }

Placement readPlacement(TokenReader& in, int worldScale) {
    Placement placement;
    const std::string first = in.readToken();
    if (first == kZeroScale) return placement;
    // Without ZEROSCALE the world scale applies, and the token just read is the x offset, so only
    // two more numbers follow.
    placement.scale = worldScale;
    placement.offset[0] = std::atof(first.c_str());
    placement.offset[1] = readNumber(in);
    placement.offset[2] = readNumber(in);
    return placement;
}

bool kindFromWord(const std::string& word, TriggerKind& kind) {
    if (word == "INDOOR") kind = TriggerKind::Indoor;
    else if (word == "OUTDOOR") kind = TriggerKind::Outdoor;
    else if (word == "SCRIPT") kind = TriggerKind::Script;
    else return false;
    return true;
}

// An unknown kind word reads nothing more: the next token is the next record's kind word, and this
// record stays inert.
TriggerFileEntry readTrigger(TokenReader& in, const Placement& placement) {
    TriggerFileEntry entry;
    entry.kindWord = in.readToken();
    // The line is taken after the kind word is read, so it is the line that word stands on.
    entry.line = in.line();
    Trigger& trigger = entry.trigger;
    TriggerKind kind;
    // kind stays unset on an unknown word but is never used then: the entry's trigger keeps its
    // Inert kind and zero radius.
    if (!kindFromWord(entry.kindWord, kind)) return entry;
    double written[3];
    for (double& coordinate : written) coordinate = readNumber(in);
    trigger.centre = placement.place(written);
    trigger.radius = in.readFloat();
    trigger.kind = kind;
    if (kind == TriggerKind::Script) trigger.method = in.readName();
    return entry;
}

bool inside(const Trigger& trigger, math::Vec3 point) {
    return trigger.radius * trigger.radius > math::lengthSq(point - trigger.centre);
}

}  // namespace

// Records are read while the file has them, so a count far beyond the file costs nothing.
TriggerFileContents readTriggerFile(TokenReader& in, int worldScale) {
    TriggerFileContents contents;
    const Placement placement = readPlacement(in, worldScale);
    contents.scriptFile = in.readName();
    contents.expected = in.readInt();
    // Reading stops at the count or at the end of the file, whichever comes first.
    for (int i = 0; i < contents.expected && !in.atEnd(); ++i) contents.entries.push_back(readTrigger(in, placement));
    return contents;
}

TriggerManager::TriggerManager() = default;

// The script's own destructor takes its "TRIGGER" global away.
TriggerManager::~TriggerManager() = default;

bool TriggerManager::load(Engine& engine, const std::string& name) {
    TokenReader in;
    if (!in.open(engine.mediaPath("data", name))) return false;
    const TriggerFileContents contents = readTriggerFile(in, engine.config.worldScale);
    scriptFile_ = contents.scriptFile;
    // An empty name or NULL loads no script, and script triggers then call nothing in test.
    if (!scriptFile_.empty() && scriptFile_ != kNoScript) {
        script_ = loadGameScript(engine, scriptFile_.view(), "TRIGGER", "Init", ScriptKind::Trigger);
        if (!script_) return false;
    }
    // Only the spheres are kept; the kind words and lines are dropped.
    for (const TriggerFileEntry& entry : contents.entries) triggers_.push_back(entry.trigger);
    return true;
}

void TriggerManager::test(Engine& engine, math::Vec3 playerPosition) {
    for (const Trigger& trigger : triggers_) {
        if (!inside(trigger, playerPosition)) continue;
        switch (trigger.kind) {
            // Triggers later in the file win: inside both an indoor and an outdoor sphere, the
            // flag ends as the last of them sets it.
            case TriggerKind::Indoor: engine.indoors = true; break;
            case TriggerKind::Outdoor: engine.indoors = false; break;
            case TriggerKind::Script:
                if (script_) script_->callByName(trigger.method.c_str());
                break;
            case TriggerKind::Inert: break;
        }
    }
}

void testTriggers(Engine& engine) {
    if (engine.triggers && engine.player) engine.triggers->test(engine, engine.player->position());
}
