/*
 * Reads the sounds list through readSoundNames and collects every listed name. Each name is
 * counted against `capacity`, and each one that fits is checked for a playable sounds/NAME.wav.
 * Tokens the walk passes over get a warning only when they look like keys. Returns nothing when
 * the list cannot be opened.
 */
#include "tools/orval-check/SoundListCheck.h"

#include "audio/SoundListFile.h"
#include "core/TokenReader.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/KeyedWalk.h"
#include "tools/orval-check/MediaFormats.h"
#include "tools/orval-check/Report.h"

std::optional<std::set<std::string>> checkSoundList(const GameFolder& game, const std::string& name, int capacity,
                                                    Report& report) {
    std::set<std::string> names;
    TokenReader in;
    if (!in.open(game.resolve("data", name))) return std::nullopt;  // its absence is the configuration's finding
    const std::string shown = GameFolder::shown("data", name);
    int listed = 0;
    const auto passedOver = [&](std::string_view token) {
        if (looksLikeKey(token))
            report.warning(linePlace(shown, in), std::string(token) + " is not a key of a sounds list and is skipped");
    };
    readSoundNames(in, [&](std::string_view sound) {
        const std::string where = linePlace(shown, in);
        names.insert(std::string(sound));
        // Names past the capacity still go into the returned set but get no file check: with
        // capacity 2, the third name warns and returns here.
        if (++listed > capacity) {
            report.warning(where, "sound " + std::string(sound) + " is past MAXSOUNDS# (" + std::to_string(capacity) +
                                      ") and is not loaded");
            return;
        }
        const std::string file = std::string(sound) + ".wav";
        if (!game.hasFile("sounds", file)) {
            report.warning(where, "sound " + GameFolder::shown("sounds", file) + " does not exist: it stays silent");
            return;
        }
        // An empty text from waveProblem means the file plays.
        const std::string problem = waveProblem(game.resolve("sounds", file));
        if (!problem.empty())
            report.warning(where, "sound " + GameFolder::shown("sounds", file) + " cannot be played: " + problem +
                                      "; it stays silent");
    }, passedOver);
    return names;
}
