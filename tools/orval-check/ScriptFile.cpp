/*
 * Turns a script file into a ScriptFile. The tree-node reader splits the text into labelled
 * children. A child whose text splits as a method is parsed and walked for calls and reads; any
 * other child is a field. The parser counts lines from 0 inside each method body. So each method's
 * body is found again in the raw text, and its calls and reads are shifted to file lines from 1.
 * Reads are kept only when they are not the method's own locals, for checkNameReads to judge later
 * against the other scripts' names.
 */
#include "tools/orval-check/ScriptFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "simscript/skException.h"
#include "simscript/skMethodText.h"
#include "simscript/skNode.h"
#include "simscript/skNodeReader.h"
#include "simscript/skParser.h"
#include "tools/orval-check/Report.h"
#include "tools/orval-check/ScriptCalls.h"

namespace {

std::string readAll(const std::string& path) {
    // Binary mode keeps "\r" characters, which isBlank treats as white space when lines are
    // counted.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The file line (from 1) where the body of method `name` starts: the line after its first "{",
// past blank lines, which is where the parser's line 0 falls. The tree-node reader keeps no lines,
// so the method is found again in the text by its label followed by "[".
int bodyStartLine(const std::string& content, const std::string& name) {
    std::size_t at = 0;
    while ((at = content.find(name, at)) != std::string::npos) {
        // A match counts only at the start of a word, that is after a blank, a "{" or at the start
        // of the file, and only when a "[" follows after any blanks. For example, "Fire ["
        // matches, but "QuickFire [" does not.
        const bool startsWord = at == 0 || isBlank(content[at - 1]) || content[at - 1] == '{';
        std::size_t after = at + name.size();
        while (after < content.size() && isBlank(content[after])) ++after;
        if (startsWord && after < content.size() && content[after] == '[') break;
        at += name.size();
    }
    if (at == std::string::npos) return 1;
    std::size_t body = content.find('{', at);
    if (body == std::string::npos) return 1;
    // The newline that ends the line holding "{"; the body starts on the line after it.
    std::size_t lineStart = content.find('\n', body);
    // Leading lines that hold only white space are dropped before parsing.
    while (lineStart != std::string::npos) {
        const std::size_t next = content.find('\n', lineStart + 1);
        const std::size_t end = next == std::string::npos ? content.size() : next;
        const bool blank = std::all_of(content.begin() + static_cast<long>(lineStart) + 1,
                                       content.begin() + static_cast<long>(end), isBlank);
        if (!blank || next == std::string::npos) break;
        lineStart = next;
    }
    const std::size_t upTo = lineStart == std::string::npos ? body : lineStart;
    return 1 + static_cast<int>(std::count(content.begin(), content.begin() + static_cast<long>(upTo), '\n')) +
           (lineStart == std::string::npos ? 0 : 1);
}

class MethodChecker {
public:
    MethodChecker(const std::string& content, ScriptFile& script, Report& report)
        : content_(content), script_(script), report_(report) {}

    void check(const std::string& name, const skMethodText& method) {
        // The name is recorded before parsing, so a method that fails to parse still counts for
        // hasMethod, and calls to it are not reported as unknown.
        script_.methods.push_back(name);
        const int firstLine = bodyStartLine(content_, name);
        const std::unique_ptr<skAstMethod> tree =
            parser_.parseMethod(method.body, skText(script_.shownName.c_str()));
        if (!tree) {
            reportParseError(name, firstLine);
            return;
        }
        MethodNames names;
        // Parameters are locals, so reads of them are dropped below.
        for (const skText& parameter : method.parameters) names.locals.insert(parameter.c_str());
        collectMethodNames(tree.get(), names);
        for (ScriptCall& call : names.calls) {
            call.line += firstLine;
            script_.calls.push_back(std::move(call));
        }
        for (const ScriptNameRead& read : names.reads) {
            // The filter runs after the whole walk, against every local the method has.
            if (names.locals.count(read.name) == 0) script_.reads.push_back({read.name, read.line + firstLine});
        }
    }

private:
    void reportParseError(const std::string& name, int firstLine) {
        const std::vector<skParseError>& errors = parser_.errors();
        // With no recorded error, the finding names the file without a line.
        if (errors.empty()) {
            report_.error(script_.shownName, "method " + name + " does not parse");
            return;
        }
        const skParseError& first = errors.front();
        std::string message = "method " + name + ": " + first.message().c_str();
        if (!first.tokenText().empty()) message += std::string(" near \"") + first.tokenText().c_str() + "\"";
        // Only the first parse error is reported, placed at the body's first line plus the error's
        // line.
        report_.error(script_.shownName + ":" + std::to_string(firstLine + first.line()), message);
    }

    const std::string& content_;
    ScriptFile& script_;
    Report& report_;
    skParser parser_;
};

}  // namespace

ScriptFile readScriptFile(const std::string& path, const std::string& shownName, Report& report) {
    ScriptFile script{shownName, {}, {}, {}, {}};
    const std::string content = readAll(path);
    std::unique_ptr<skNode> root;
    try {
        root = skNodeReader::read(skText(content.c_str(), static_cast<int>(content.size())), skText(shownName.c_str()));
    } catch (const skTreeNodeReaderException& error) {
        // A line of 0 or less gives a finding for the whole file. The script comes back with no
        // methods, fields or calls.
        const std::string where = error.line() > 0 ? shownName + ":" + std::to_string(error.line()) : shownName;
        report.error(where, std::string("not a readable script: ") + error.message().c_str());
        return script;
    }
    MethodChecker methods(content, script, report);
    for (int i = 0; i < root->numChildren(); ++i) {
        const skNode& child = *root->child(i);
        skMethodText method;
        // Whether a child is a method is decided only by whether its text splits as one, not by
        // its label.
        if (skMethodText::split(child.text(), method)) methods.check(child.label().c_str(), method);
        else script.fields.push_back(child.label().c_str());
    }
    return script;
}

bool hasMethod(const ScriptFile& script, const std::string& name) {
    return std::find(script.methods.begin(), script.methods.end(), name) != script.methods.end();
}

bool hasField(const ScriptFile& script, const std::string& name) {
    return std::find(script.fields.begin(), script.fields.end(), name) != script.fields.end();
}
