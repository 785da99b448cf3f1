// Writes docs/reference/script-reference.md and errors-log.md from the engine's own command and field
// tables, the messages in its sources and the description files beside the pages. With --check it
// writes nothing and fails when a page differs from what it would write, so CI catches a stale page.
// Either way it fails when a hand-written page of docs/ quotes an engine message that no longer is.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "DescriptionFile.h"
#include "MessageReference.h"
#include "ScriptReference.h"

namespace {

struct Page {
    std::string fileName;
    std::string text;
};

bool readDescriptions(const std::filesystem::path& folder, DescriptionFile& commands, DescriptionFile& fields,
                      DescriptionFile& messages) {
    const bool commandsRead = readDescriptionFile((folder / "commands.txt").string(), 4, commands);
    const bool fieldsRead = readDescriptionFile((folder / "fields.txt").string(), 3, fields);
    const bool messagesRead = readDescriptionFile((folder / "messages.txt").string(), 2, messages);
    return commandsRead && fieldsRead && messagesRead;
}

// True when every page on disk equals its text; names each one that does not.
bool pagesCurrent(const std::filesystem::path& folder, const std::vector<Page>& pages) {
    bool current = true;
    for (const Page& page : pages) {
        if (fileText(folder / page.fileName) == page.text) continue;
        std::cerr << (folder / page.fileName).string() << " is stale: run orval-reference without --check\n";
        current = false;
    }
    return current;
}

bool isGenerated(const std::filesystem::path& page) {
    return page.filename() == "script-reference.md" || page.filename() == "errors-log.md";
}

// The messages that hand-written pages quote must still be the engine's.
bool handWrittenPagesCurrent(const std::filesystem::path& docs, const std::set<std::string>& engineTexts) {
    bool current = true;
    for (const auto& item : std::filesystem::recursive_directory_iterator(docs)) {
        if (item.path().extension() != ".md" || isGenerated(item.path())) continue;
        current = quotedMessagesExist(item.path().string(), engineTexts) && current;
    }
    return current;
}

bool writePages(const std::filesystem::path& folder, const std::vector<Page>& pages) {
    for (const Page& page : pages) {
        std::ofstream out(folder / page.fileName);
        out << page.text;
        if (!out) {
            std::cerr << (folder / page.fileName).string() << ": cannot be written\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[2]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: orval-reference SOURCE_ROOT [--check]\n";
        return 2;
    }
    const std::string sourceRoot = argv[1];
    const std::filesystem::path folder = std::filesystem::path(sourceRoot) / "docs" / "reference";
    DescriptionFile commands, fields, messages;
    if (!readDescriptions(folder, commands, fields, messages)) return 1;
    const std::set<std::string> engineTexts = engineMessages(sourceRoot);
    const std::vector<Page> pages = {
        {"script-reference.md", scriptReferencePage(commands, fields)},
        {"errors-log.md", messageReferencePage(messages, engineTexts)},
    };
    for (const Page& page : pages) {
        if (page.text.empty()) return 1;
    }
    if (!handWrittenPagesCurrent(std::filesystem::path(sourceRoot) / "docs", engineTexts)) return 1;
    if (check) return pagesCurrent(folder, pages) ? 0 : 1;
    return writePages(folder, pages) ? 0 : 1;
}
