#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/orval-check/RecordFormats.h"

class Report;
class TokenReader;

// A key as read from a data file, with its place and the values that followed it.
struct KeyUse {
    std::string key;
    std::string where;  // "data/file.orv:12"
    const RecordKey* format = nullptr;  // null: a token the file's reader passes over
    std::vector<std::string> values;
    std::size_t valuesWanted = 0;

    bool truncated() const { return values.size() < valuesWanted; }
};

// Reads the values `use.format` asks for. Beyond the letters of RecordKey, 'c' is a count of x z
// pairs that follow.
void readKeyValues(TokenReader& in, KeyUse& use);

// Words ending in "#" look like keys to an author; one that is not a key here is almost always a typing
// mistake, while other words may be notes the readers pass over on purpose.
bool looksLikeKey(std::string_view token);

// Reports a key whose values the end of the file cut off; true when it did.
bool reportTruncated(const KeyUse& use, Report& report);

// Walks the keys of a file whose reader skips every token that is not one of `keys`, up to `endKey`
// when one is given, handing each key with its values to `onKey` and reporting key-like words it
// does not know as `what`'s unknown keys.
void walkKeys(TokenReader& in, const std::string& shown, std::span<const RecordKey> keys, std::string_view what,
              std::string_view endKey, const std::function<void(const KeyUse&)>& onKey, Report& report);
