/*
 * Loads static models into slots appended in load order and records each name's slot in the
 * content's model name table, so a repeated name returns its first slot without reading the file
 * again.
 */
#include "world/ModelList.h"

#include "core/Content.h"
#include "core/HashManager.h"
#include "world/MaterialSet.h"

// A negative capacity becomes 0, and then every load of a name the table does not know returns -1.
ModelList::ModelList(int capacity) : capacity_(capacity > 0 ? capacity : 0) { slots_.reserve(capacity_); }

ModelList::~ModelList() = default;

int ModelList::load(Content& content, std::string_view name) {
    HashManager* tables = content.nameTables();
    if (!tables) return -1;
    NameTable& table = tables->models;
    if (const int known = table.lookup(name); known != -1) return known;
    if (count() >= capacity_) return -1;

    auto model = std::make_unique<MaterialSet>();
    if (!model->loadStaticModel(content, content.mediaPath("models", name))) {
        content.log("Could Not Load Model:", name);
        return -1;
    }
    const int slot = count();
    slots_.push_back(std::move(model));
    // The name is registered only after a successful load, so a file that failed is read again on
    // its next request.
    table.insert(name, slot);
    return slot;
}

MaterialSet* ModelList::model(int index) const {
    return index >= 0 && index < count() ? slots_[index].get() : nullptr;
}
