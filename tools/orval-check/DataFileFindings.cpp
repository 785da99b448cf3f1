#include "tools/orval-check/DataFileFindings.h"

#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/Report.h"

std::string recordPlace(const std::string& shownFile, int record) {
    return shownFile + ":record " + std::to_string(record);
}

void requireFile(const GameFolder& game, const std::string& where, const char* what, const char* subFolder,
                 const std::string& name, Report& report) {
    if (!game.hasFile(subFolder, name))
        report.error(where, std::string(what) + " " + GameFolder::shown(subFolder, name) + " does not exist");
}
