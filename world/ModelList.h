#pragma once

#include <memory>
#include <string_view>
#include <vector>

class Content;
class MaterialSet;

// The level's static models, addressed by index everywhere. The model name table maps each file
// name to its slot, so a model named by many world segments is loaded once.
class ModelList {
public:
    explicit ModelList(int capacity);
    ~ModelList();

    // The slot of `name`, loading "models/<name>" into the next slot when it is new; -1 when the list
    // is full (no message) or the file cannot be loaded ("Could Not Load Model:" and the name).
    int load(Content& content, std::string_view name);

    int count() const { return static_cast<int>(slots_.size()); }
    int capacity() const { return capacity_; }
    // Null for an index outside the filled slots.
    MaterialSet* model(int index) const;

private:
    int capacity_;
    std::vector<std::unique_ptr<MaterialSet>> slots_;
};
