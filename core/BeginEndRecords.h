#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/TokenReader.h"

// Data files of "BEGIN# ... END#" records (weapons, projectile types): the records are counted in a
// first pass, then every key goes to the record whose "END#" has not been read yet. Keys after the
// last record's "END#" (a stray "END#" too many) have no record to go to and are not read.
// `readKey(in, key, record)` reads one key's operands and answers false to refuse the file.
// Nothing when the file cannot be opened, holds no record, or a key is refused.
template <class Record, class ReadKey>
std::optional<std::vector<Record>> readBeginEndRecords(const std::string& path, ReadKey readKey) {
    TokenReader in;
    if (!in.open(path)) return std::nullopt;
    std::size_t count = 0;
    std::string token;
    while (in.next(token)) {
        if (token == "BEGIN#") ++count;
    }
    if (count == 0 || !in.open(path)) return std::nullopt;
    std::vector<Record> records(count);
    std::size_t current = 0;
    while (in.next(token) && current < records.size()) {
        if (token == "END#") {
            ++current;
        } else if (!readKey(in, token, records[current])) {
            return std::nullopt;
        }
    }
    return records;
}
