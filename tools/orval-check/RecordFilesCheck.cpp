/*
 * Checks one BEGIN# ... END# data file in three passes. The records are read first: each key
 * becomes a KeyUse with its place, its format entry and, for known keys only, its values.
 * RecordChecker then walks every record in order, checking the key order, unknown keys and each
 * value by its letter, and it gathers the EFFECTNAME# names. Last, checkRecordEnds reads the raw
 * tokens again to find a missing final END# or text after it. It needs the checker's count of
 * unclosed records, so it must run after the walk.
 */
#include "tools/orval-check/RecordFilesCheck.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/BeginEndRecords.h"
#include "particles/ParticleFile.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/KeyedWalk.h"
#include "tools/orval-check/ModelCheck.h"
#include "tools/orval-check/RecordFormats.h"
#include "tools/orval-check/Report.h"

namespace {

struct RecordKeys {
    std::vector<KeyUse> uses;
};

class RecordChecker {
public:
    RecordChecker(const GameFolder& game, const RecordFormat& format, const ListedNames& names, ModelCheck& models,
                  Report& report)
        : game_(game), format_(format), names_(names), models_(models), report_(report) {}

    void check(const std::vector<RecordKeys>& records) {
        // Records are numbered from 1 in messages, in file order.
        for (std::size_t i = 0; i < records.size(); ++i) checkRecord(records[i], static_cast<int>(i) + 1);
    }

    // EFFECTNAME# values from every record of the file, moved out to the caller at the end.
    std::set<std::string> ownNames;
    // Records that a BEGIN# opened before the previous one's END#.
    std::size_t unclosed = 0;

private:
    void checkRecord(const RecordKeys& record, int number) {
        bool begun = false;
        // Reset for each record, so an ANIMATED TYPE# in one record never makes the next record's
        // TEXTURENAME# look for frames. Within a record, TYPE# must come before TEXTURENAME#;
        // otherwise the texture is checked as a single image.
        frameCount_ = 0;
        for (const KeyUse& use : record.uses) {
            if (use.key == "BEGIN#") {
                // A second BEGIN# in the same record's key list means the previous END# never
                // came. It is counted so that checkRecordEnds expects one END# fewer.
                if (begun) {
                    ++unclosed;
                    report_.error(use.where, "BEGIN# inside record " + std::to_string(number) +
                                                 ", whose END# is missing: the two records read as one");
                }
                begun = true;
            } else if (!use.format) {
                // Unknown tokens that looksLikeKey rejects pass without a finding; only key-shaped
                // ones are warned about.
                if (looksLikeKey(use.key))
                    report_.warning(use.where, use.key + " is not a key of a " + std::string(format_.what) +
                                                   " record and is skipped");
            } else {
                // The values are still checked, since the key is known and its values were read.
                if (!begun)
                    report_.warning(use.where, use.key + " comes before its record's BEGIN#");
                checkValues(use);
            }
        }
    }

    void checkValues(const KeyUse& use) {
        // The loop below indexes use.values by the number of letters in the format. It runs only
        // when reportTruncated returns false.
        if (reportTruncated(use, report_)) return;
        for (std::size_t i = 0; i < use.format->values.size(); ++i) checkValue(use, use.format->values[i], use.values[i]);
    }

    void checkValue(const KeyUse& use, char kind, const std::string& value) {
        switch (kind) {
        // Of the record files only the weapons name a model.
        case 'm': models_.check(use.where, "model", value, ModelUse::Weapon, Severity::Error, report_); break;
        case 'e': expectEffect(names_, use.where, value, report_); break;
        case 's': expectSound(names_, use.where, value, report_); break;
        // Every EFFECTNAME# is kept, including duplicates across records, which the set merges.
        case 'n': ownNames.insert(value); break;
        // For TYPE# ANIMATED the frame count is read from use.values[1], the token after the type
        // word; for example, "TYPE# ANIMATED 4 0.1" gives 4. Any other type sets 0, so the texture
        // is one image.
        case 'k': frameCount_ = value == "ANIMATED" ? frameCount(use.values[1]) : 0; break;
        case 't': checkImages(use.where, value); break;
        default: break;
        }
    }

    // As the particle reader keeps it: within the texture slots a record has.
    static int frameCount(const std::string& value) {
        // atoi gives 0 for a non-number. The clamp maps "-3" to 0, which means a single image, and
        // caps "999" at kMaxTextures.
        return std::clamp(std::atoi(value.c_str()), 0, ParticleDefinition::kMaxTextures);
    }

    // An animated particle effect loads one numbered image per frame instead of the file named.
    void checkImages(const std::string& where, const std::string& image) {
        // With no frames, the named image itself must exist. Otherwise frames 0 to frameCount_-1
        // each need their own file, built by frameFileName.
        if (frameCount_ <= 0) return requireImage(game_, where, "image", image, report_);
        for (int frame = 0; frame < frameCount_; ++frame)
            requireImage(game_, where, "frame image", frameFileName(image, frame), report_);
    }

    const GameFolder& game_;
    const RecordFormat& format_;
    const ListedNames& names_;
    ModelCheck& models_;
    Report& report_;
    int frameCount_ = 0;
};

// Where the text after the last record's END# starts (the reader does not take it), and whether the
// file ends before that END#. `unclosed` records already have their finding.
void checkRecordEnds(const std::string& path, const std::string& shown, std::size_t records, std::size_t unclosed,
                     Report& report) {
    TokenReader in;
    // A file that cannot be opened here gets no finding from this pass.
    if (!in.open(path)) return;
    std::size_t ends = 0;
    std::string token;
    // Records merged by a missing END# share one END#. For example, 3 records with 1 unclosed
    // expect 2 END# tokens.
    const std::size_t expected = records - unclosed;
    while (ends < expected && in.next(token)) ends += token == "END#" ? 1 : 0;
    // The loop stops at the expected END#, so the next token read below is the first one after it.
    if (ends < expected) {
        report.error(shown, "the file ends inside record " + std::to_string(expected) + ": its END# is missing");
    } else if (in.next(token)) {
        report.warning(linePlace(shown, in), token + " after the last record's END# is not read");
    }
}

}  // namespace

std::optional<std::set<std::string>> checkRecordFile(const GameFolder& game, const std::string& name,
                                                     const RecordFormat& format, const ListedNames& names,
                                                     ModelCheck& models, Report& report) {
    if (!game.hasFile("data", name)) return std::nullopt;  // its absence is the configuration's finding
    const std::string shown = GameFolder::shown("data", name);
    const std::string path = game.resolve("data", name);
    const auto records = readBeginEndRecords<RecordKeys>(
        path, [&](TokenReader& in, const std::string& key, RecordKeys& record) {
            // Unknown keys get no values read, so their following tokens come to the callback as
            // keys of their own.
            KeyUse use{key, linePlace(shown, in), findRecordKey(format, key), {}, 0};
            if (use.format) readKeyValues(in, use);
            record.uses.push_back(std::move(use));
            return true;
        });
    if (!records) {
        // Particle files have needsRecord false, so an empty one returns an empty name set without
        // a finding.
        if (format.needsRecord) report.error(shown, "holds no BEGIN# ... END# record: the engine does not start");
        return std::set<std::string>{};
    }
    RecordChecker checker(game, format, names, models, report);
    checker.check(*records);
    // This uses checker.unclosed, so it must follow check().
    checkRecordEnds(path, shown, records->size(), checker.unclosed, report);
    return std::move(checker.ownNames);
}
