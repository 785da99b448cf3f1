/*
 * Helpers for data files read as loose keys: walkKeys scans tokens, matches them against a key
 * table, and has readKeyValues gather the values each key's letters ask for. A key cut off by the
 * end of the file is reported through reportTruncated and is never handed on, so callers can index
 * its values by letter.
 */
#include "tools/orval-check/KeyedWalk.h"

#include <algorithm>
#include <cstdlib>

#include "core/TokenReader.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/Report.h"

void readKeyValues(TokenReader& in, KeyUse& use) {
    const std::string_view letters = use.format->values;
    // Starts at one value per letter and grows as the values read so far announce more.
    use.valuesWanted = letters.size();
    for (const char kind : letters) {
        if (in.atEnd()) return;
        use.values.push_back(in.readToken());
        // A 'k' value of ANIMATED brings two more tokens.
        if (kind == 'k' && use.values.back() == "ANIMATED") use.valuesWanted += 2;
        if (kind == 'c')
            use.valuesWanted += 2 * static_cast<std::size_t>(std::max(0, std::atoi(use.values.back().c_str())));
    }
    while (use.values.size() < use.valuesWanted && !in.atEnd()) use.values.push_back(in.readToken());
}

bool looksLikeKey(std::string_view token) { return token.size() > 1 && token.back() == '#'; }

bool reportTruncated(const KeyUse& use, Report& report) {
    if (!use.truncated()) return false;
    report.error(use.where, use.key + " needs " + std::to_string(use.valuesWanted) + " values; the file ends after " +
                                std::to_string(use.values.size()));
    return true;
}

void walkKeys(TokenReader& in, const std::string& shown, std::span<const RecordKey> keys, std::string_view what,
              std::string_view endKey, const std::function<void(const KeyUse&)>& onKey, Report& report) {
    std::string token;
    // An empty endKey never equals a read token, so the walk then runs to the end of the file.
    while (in.next(token) && token != endKey) {
        const auto format = std::find_if(keys.begin(), keys.end(), [&](const RecordKey& k) { return k.key == token; });
        if (format == keys.end()) {
            if (looksLikeKey(token))
                report.warning(linePlace(shown, in),
                               token + " is not a key of " + std::string(what) + " and is skipped");
            // Tokens that do not end in '#' are passed over without a finding, as the engine's
            // readers do.
            continue;
        }
        // The place is taken after the key token is read, so it names the key's line.
        KeyUse use{token, linePlace(shown, in), &*format, {}, 0};
        readKeyValues(in, use);
        // A truncated key is reported and not handed to onKey.
        if (!reportTruncated(use, report)) onKey(use);
    }
}
