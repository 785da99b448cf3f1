/*
 * Checks the level's sub-files that place the world, each read the way its loader reads it. The
 * terrain, physics, points and foliage files go through walkKeys with a RecordKey table, and
 * checkNamedValues picks a check for each value by its letter. The world file is read by its
 * counts instead, group by group and segment by segment. NameChecks carries what those checks
 * share: the folder, the listed effect and sound names, and the severity of a file that cannot
 * load. For files with models it also carries the ModelCheck, the ModelSlots and the FullListLoss,
 * so every call that shares one ModelSlots adds to the same slot use.
 */
#include "tools/orval-check/WorldFilesCheck.h"

#include <cstdlib>
#include <vector>

#include "core/TokenReader.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/KeyedWalk.h"
#include "tools/orval-check/ModelCheck.h"
#include "tools/orval-check/ModelSlots.h"

namespace {

// Beyond the letters of RecordKey: 'h' a height map.
constexpr RecordKey kTerrainKeys[] = {{"SCALE#", "v"}, {"SPACING#", "v"}, {"TERRAIN#", "httttes"}};
constexpr RecordKey kPhysicsKeys[] = {{"OBJECT#", "mvvvvves"}, {"BODY#", "vvvvvv"}};
constexpr RecordKey kPointKeys[] = {{"POINT#", "vvvvvvv"}};
constexpr RecordKey kFoliageKeys[] = {{"FOREST#", "vesvmmc"}, {"PATCH#", "tvvvv"}, {"FLOOR#", "tvvv"}};

constexpr int kSegmentValues = 15;  // model, yaw, x, y, z, box, effect, sound, three distance pairs, enabled

// The files and names a key's values refer to, each checked by its letter; `severity` is what a file
// that cannot load costs here.
struct NameChecks {
    const GameFolder& game;
    const ListedNames& names;
    Severity severity;
    // Null where no key names a model.
    ModelCheck* models = nullptr;
    ModelSlots* slots = nullptr;
    const FullListLoss* fullList = nullptr;
};

// Only a model that passes its check takes a slot. The fields models, slots and fullList are used
// without a null check, so every caller whose keys include 'm', and the world file, sets all
// three.
void checkListedModel(const NameChecks& context, const std::string& where, const std::string& name, Report& report) {
    if (context.models->check(where, "model", name, ModelUse::Static, context.severity, report))
        context.slots->use(where, name, *context.fullList);
}

void checkNamedValues(const NameChecks& context, const KeyUse& use, Report& report) {
    const GameFolder& game = context.game;
    const Severity severity = context.severity;
    const std::string_view letters = use.format->values;
    // use.values[i] is read for every letter, so each use must hold at least as many values as its
    // format has letters. Letters with no case below, such as 'v' and 'c', are not checked.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::string& value = use.values[i];
        switch (letters[i]) {
        case 'h': requireHeightMap(game, use.where, value, report); break;
        case 't': requireImage(game, use.where, "image", value, report, severity); break;
        case 'm': checkListedModel(context, use.where, value, report); break;
        case 'e': expectEffect(context.names, use.where, value, report); break;
        case 's': expectSound(context.names, use.where, value, report); break;
        default: break;
        }
    }
}

bool openData(const GameFolder& game, const std::string& name, TokenReader& in) {
    return in.open(game.resolve("data", name));  // a missing file is the level's finding
}

// A file of keyed records whose every record is checked alike.
void checkKeyedFile(const NameChecks& context, const std::string& name, std::span<const RecordKey> keys,
                    std::string_view what, Report& report) {
    TokenReader in;
    if (!openData(context.game, name, in)) return;
    walkKeys(in, GameFolder::shown("data", name), keys, what, {}, [&](const KeyUse& use) {
        checkNamedValues(context, use, report);
    }, report);
}

void skip(TokenReader& in, int tokens) {
    for (int i = 0; i < tokens; ++i) in.readToken();
}

}  // namespace

void checkTerrainFile(const GameFolder& game, const std::string& name, int capacity, const ListedNames& names,
                      Report& report) {
    TokenReader in;
    if (!openData(game, name, in)) return;
    const std::string shown = GameFolder::shown("data", name);
    int terrains = 0;
    walkKeys(in, shown, kTerrainKeys, "a terrain file", "END#", [&](const KeyUse& use) {
        if (use.key != "TERRAIN#") return;
        // With capacity 4, the fifth TERRAIN# warns and is not checked; later ones warn too, each
        // with its own number.
        if (++terrains > capacity) {
            report.warning(use.where, "terrain " + std::to_string(terrains) + " is past MAXTERRAINS# (" +
                                          std::to_string(capacity) + ") and is not read");
            return;
        }
        // Terrain names no model, so models, slots and fullList stay null; an image that cannot
        // load is an error here.
        checkNamedValues({game, names, Severity::Error}, use, report);
    }, report);
    // The count includes records past the capacity, so this fires only when no TERRAIN# record
    // appears at all.
    if (terrains == 0) report.error(shown, "holds no TERRAIN# record: the level has no ground");
}

void checkPhysicsFile(const GameFolder& game, const std::string& name, const ListedNames& names, ModelCheck& models,
                      ModelSlots& slots, Report& report) {
    // This is the loss the slots report if they run out while this file loads its models; here it
    // is an error.
    const FullListLoss fullList{GameFolder::shown("data", name), Severity::Error, "the game ends"};
    checkKeyedFile({game, names, Severity::Error, &models, &slots, &fullList}, name, kPhysicsKeys, "a physics file",
                   report);
}

void checkPointsFile(const GameFolder& game, const std::string& name, bool needsList, Report& report) {
    TokenReader in;
    if (!openData(game, name, in)) return;
    const std::string shown = GameFolder::shown("data", name);
    skip(in, 3);  // the offset
    // Points are gathered first because a link may name a later waypoint, so the count must be
    // known before any link is judged.
    std::vector<KeyUse> points;
    walkKeys(in, shown, kPointKeys, "a points file", {}, [&](const KeyUse& use) { points.push_back(use); }, report);
    const int count = static_cast<int>(points.size());
    for (const KeyUse& point : points) {
        // Values 4 and 5 are the next and previous waypoint indices, read with atoi, so text that
        // is no number counts as 0. With 3 points, a link of 3 or -1 warns.
        for (const std::size_t link : {std::size_t(4), std::size_t(5)}) {
            const int target = std::atoi(point.values[link].c_str());
            if (target < 0 || target >= count)
                report.warning(point.where, std::string(link == 4 ? "next" : "previous") + " waypoint " +
                                                std::to_string(target) + " is not one of the " + std::to_string(count) +
                                                " waypoints (0 to " + std::to_string(count - 1) + ")");
        }
    }
    // The list is looked for only with `needsList`, and its absence is a warning because the level
    // still loads.
    if (needsList && !game.hasFile("data", name + ".lst"))
        report.warning(shown, "POINTLIST# is on but " + GameFolder::shown("data", name + ".lst") +
                                  " does not exist: the level loads without waypoints");
}

void checkFoliageFile(const GameFolder& game, const std::string& name, const ListedNames& names, ModelCheck& models,
                      ModelSlots& slots, Report& report) {
    // Unlike the physics file, running out of slots here costs only a warning: the level loses its
    // foliage.
    const FullListLoss fullList{GameFolder::shown("data", name), Severity::Warning,
                                "the level loads without its foliage"};
    checkKeyedFile({game, names, Severity::Warning, &models, &slots, &fullList}, name, kFoliageKeys, "a foliage file",
                   report);
}

namespace {

// One group of the world file: its segment count and offset, then its segments. False when the file
// ends before the group does.
bool checkWorldGroup(TokenReader& in, const NameChecks& context, const std::string& shown, int group,
                     Report& report) {
    const std::string groupWhere = linePlace(shown, in);
    const int segments = in.readInt();
    if (segments < 0) {
        report.error(groupWhere, "group " + std::to_string(group) + " has a negative segment count: the world does not load");
        return false;
    }
    skip(in, 3);  // the offset
    for (int s = 0; s < segments; ++s) {
        std::vector<std::string> values;
        std::string where = groupWhere;
        // The loop stops at the end of the file, so a short segment is caught below instead of
        // reading past the end.
        for (int i = 0; i < kSegmentValues && !in.atEnd(); ++i) {
            values.push_back(in.readToken());
            // The place is taken after the first token, so a segment is reported at the line of
            // its model.
            if (i == 0) where = linePlace(shown, in);
        }
        if (values.size() < static_cast<std::size_t>(kSegmentValues)) {
            report.error(where, "group " + std::to_string(group) + " says " + std::to_string(segments) +
                                    " segments; the file ends inside segment " + std::to_string(s + 1));
            return false;
        }
        // The model first; the hit effect and sound follow the yaw, position and box switch.
        checkListedModel(context, where, values[0], report);
        expectEffect(context.names, where, values[6], report);
        expectSound(context.names, where, values[7], report);
    }
    return true;
}

}  // namespace

void checkWorldFile(const GameFolder& game, const std::string& name, const ListedNames& names, ModelCheck& models,
                    ModelSlots& slots, Report& report) {
    TokenReader in;
    if (!openData(game, name, in)) return;
    const std::string shown = GameFolder::shown("data", name);
    // An empty file is an error before any token is read, since the detail image and the group
    // count are both required.
    if (in.atEnd()) {
        report.error(shown, "is empty: it needs its detail image and a group count (0 for no walls)");
        return;
    }
    const std::string detail = in.readToken();
    requireImage(game, linePlace(shown, in), "detail image", detail, report);
    const FullListLoss fullList{shown, Severity::Error, "the world does not load"};
    const NameChecks context{game, names, Severity::Error, &models, &slots, &fullList};
    const int groups = in.readInt();
    // The error is reported, but the loop below then runs zero times and the check for leftover
    // tokens still runs.
    if (groups < 0) report.error(linePlace(shown, in), "the group count is negative: the world does not load");
    for (int g = 0; g < groups; ++g) {
        // Running out of tokens between groups is an error: with a count of 3 and two groups read,
        // the message says the file holds 2.
        if (in.atEnd()) {
            report.error(shown, "the count says " + std::to_string(groups) + " groups, the file holds " +
                                    std::to_string(g));
            return;
        }
        if (!checkWorldGroup(in, context, shown, g + 1, report)) return;
    }
    std::string extra;
    // Only the first leftover token is reported, and only as a warning.
    if (in.next(extra)) report.warning(linePlace(shown, in), extra + " after the last group is not read");
}
