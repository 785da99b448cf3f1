/*
 * Finds the game template beside the running program, makes a title from the target folder's name,
 * and copies the template into that folder. The copy then has every "@GAME_TITLE@" marker in its
 * configuration and menu script replaced by the title. makeGame checks the target before it copies
 * anything.
 */
#include "tools/orval-new/GameTemplate.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* titleMarker = "@GAME_TITLE@";
constexpr std::size_t longestTitle = 31;

fs::path programFolder(const char* programPath)
{
    std::error_code error;
    // The program's own path is read through /proc/self/exe; on error, the given program path is
    // made absolute instead.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (error ? fs::absolute(programPath) : self).parent_path();
}

bool isTemplate(const fs::path& folder)
{
    std::error_code error;
    return fs::is_regular_file(folder / "data" / "configure.orv", error);
}

bool isUsableTarget(const fs::path& target, std::string& problem)
{
    std::error_code error;
    // A target that does not exist yet is usable; one that exists must be an empty folder, and an
    // error from either check counts as not usable.
    if (!fs::exists(target, error))
        return true;
    if (!fs::is_directory(target, error) || !fs::is_empty(target, error)) {
        problem = target.string() + " already exists and is not an empty folder";
        return false;
    }
    return true;
}

bool replaceInFile(const fs::path& file, const std::string& marker, const std::string& value)
{
    std::stringstream text;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return false;
        text << in.rdbuf();
    }
    std::string content = text.str();
    // The search resumes after the inserted value, so a title that holds the marker text is not
    // replaced again.
    for (std::size_t at = content.find(marker); at != std::string::npos; at = content.find(marker, at + value.size()))
        content.replace(at, marker.size(), value);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    return bool(out);
}

} // namespace

std::optional<fs::path> findTemplate(const char* programPath)
{
    const fs::path folder = programFolder(programPath);
    for (const fs::path& candidate : {folder / ".." / "share" / "orval" / "template", folder / "template"})
        if (isTemplate(candidate))
            return fs::weakly_canonical(candidate);
    return std::nullopt;
}

std::string gameTitle(const fs::path& target)
{
    std::string name = fs::absolute(target).lexically_normal().filename().string();
    // A trailing separator leaves an empty file name, so the folder above is used: "games/My
    // Game/" gives "My Game".
    if (name.empty())
        name = fs::absolute(target).lexically_normal().parent_path().filename().string();
    std::string title;
    for (const char c : name) {
        // Any other character becomes a space, so "a.b!c" gives "a b c".
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
        title += kept ? c : ' ';
    }
    const auto first = title.find_first_not_of(' ');
    if (first == std::string::npos)
        return "New Game";
    title = title.substr(first, title.find_last_not_of(' ') - first + 1);
    // Trimming comes before the cut to 31 characters, so the title can still end in a space when
    // the cut falls just after one.
    return title.substr(0, longestTitle);
}

bool makeGame(const fs::path& source, const fs::path& target, std::string& problem)
{
    if (!isUsableTarget(target, problem))
        return false;
    std::error_code error;
    fs::create_directories(target, error);
    if (!error)
        fs::copy(source, target, fs::copy_options::recursive, error);
    if (error) {
        problem = "could not copy the template into " + target.string() + ": " + error.message();
        return false;
    }
    // The title names the window (configuration) and heads the menu.
    for (const fs::path& titled : {target / "data" / "configure.orv", target / "scripts" / "menu.s"}) {
        if (!replaceInFile(titled, titleMarker, gameTitle(target))) {
            problem = "could not write " + titled.string();
            return false;
        }
    }
    return true;
}
