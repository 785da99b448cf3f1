#pragma once

#include "simscript/skNode.h"
#include "simscript/skText.h"

#include <iosfwd>
#include <memory>
#include <string>

// Builds a node tree from tree-node text. Only the first node of the source is
// read; anything after it is ignored. A format error throws
// skTreeNodeReaderException(location, message) and nothing of the tree survives.
class skNodeReader {
public:
    // Longest token kept; further characters of a longer token are dropped.
    static constexpr int maxTokenLength = 19999;
    // Deepest nesting of sub-lists accepted: keeps a hostile file from
    // exhausting the native stack while reading, copying or deleting the tree.
    static constexpr int maxDepth = 256;

    static std::unique_ptr<skNode> read(const skText& source, const skText& location);
    // Line ends of any platform arrive as newlines.
    static std::unique_ptr<skNode> read(std::istream& in, const skText& location);
    // A file that cannot be opened reads as an empty source: one empty node.
    static std::unique_ptr<skNode> readFile(const skText& path);

private:
    enum class Token { Text, Begin, End, Label, Eof };

    skNodeReader(const char* begin, const char* end, const skText& location);
    // Reads `chars` after turning its line ends into newlines in place.
    static std::unique_ptr<skNode> readChars(std::string& chars, const skText& location);

    Token nextToken();
    Token scanToken();
    void scanText();
    void scanLabel();
    void keepPlainRun();
    void keep(char c);
    void pushBack(Token token);
    skText takeTokenText();

    void readNode(skNode& node, bool hasParent);
    void readAfterLabel(skNode& node, bool hasParent);
    void readAfterText(skNode& node, bool hasParent, const char* noParentMessage);
    void readSubList(skNode& node);
    [[noreturn]] void fail(const char* message) const;

    const char* begin_;
    const char* position_;
    const char* end_;
    skText location_;
    std::string tokenText_;
    Token pushedBack_ = Token::Eof;
    bool hasPushedBack_ = false;
    int depth_ = 0;
};
