#pragma once

#include <string_view>
#include <vector>

class Engine;

// Whether a script reads an engine field or assigns to it; the two sets of names are apart.
enum class FieldAccess { Read, Set };

struct FieldName {
    std::string_view name;
    FieldAccess access;
};

// Every field name the engine answers, so tools can list them without a copy of the names.
std::vector<FieldName> engineFieldNames();

// Adds the names of a table keyed by field name.
template <typename Table>
void addFieldNames(const Table& table, FieldAccess access, std::vector<FieldName>& names) {
    for (const auto& entry : table) names.push_back({entry.first, access});
}

// Each group of fields adds its own names.
void addPawnFieldNames(std::vector<FieldName>& names);
void addInputFieldNames(std::vector<FieldName>& names);
void addWeaponFieldNames(std::vector<FieldName>& names);
