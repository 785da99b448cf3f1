/*
 * Caches each script under its resolved path, so names that resolve to one file share a single
 * entry. The first request reads the script and checks its calls. The pointer it returns stays
 * valid as more scripts are added, since map entries never move. checkNameReads runs over every
 * cached script.
 */
#include "tools/orval-check/ScriptLibrary.h"

#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/ScriptNames.h"

const ScriptFile* ScriptLibrary::script(const std::string& name) {
    if (!game_.hasFile("scripts", name)) return nullptr;
    const std::string path = game_.resolve("scripts", name);
    auto found = scripts_.find(path);
    if (found == scripts_.end()) {
        ScriptFile read = readScriptFile(path, GameFolder::shown("scripts", name), report_);
        checkScriptNames(read, report_);
        found = scripts_.emplace(path, std::move(read)).first;
    }
    return &found->second;
}

void ScriptLibrary::checkNameReads() const {
    for (const auto& [path, script] : scripts_) ::checkNameReads(script, globals_, report_);
}
