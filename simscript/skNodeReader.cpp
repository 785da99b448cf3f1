/*
 * Parses tree-node text into a fresh root node by recursive descent over a character range, with
 * room for one pushed-back token. scanToken skips white space and sorts what follows into Text (a
 * bracketed string), Begin, End, Label or Eof, collecting the token's characters in tokenText_ up
 * to maxTokenLength. readNode reads one node: a label, then optional text, then an optional braced
 * list whose items are read as child nodes. A token that belongs to the next node or closes the
 * parent list is pushed back for the caller. Errors throw with the location and the line where
 * reading stopped.
 */
#include "simscript/skNodeReader.h"

#include "simscript/skException.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <istream>
#include <iterator>

namespace {

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

struct LabelAlphabet {
    bool member[256] = {};
    LabelAlphabet()
    {
        for (int c = 0; c < 256; ++c)
            member[c] = std::isalnum(c) || (c != 0 && std::strchr("-./:\\_~", c));
    }
};

// Letters and digits by the C classification, plus - . / : \ _ ~
bool isLabelChar(char c)
{
    static const LabelAlphabet alphabet;
    return alphabet.member[static_cast<unsigned char>(c)];
}

// Files written with CR LF line ends read exactly like files written with LF.
void dropCarriageReturns(std::string& chars)
{
    // Only a CR directly followed by LF is dropped: "a\r\nb\r" becomes "a\nb\r".
    std::size_t kept = 0;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (!(chars[i] == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n'))
            chars[kept++] = chars[i];
    chars.resize(kept);
}

}  // namespace

skNodeReader::skNodeReader(const char* begin, const char* end, const skText& location)
    : begin_(begin), position_(begin), end_(end), location_(location)
{
}

std::unique_ptr<skNode> skNodeReader::read(const skText& source, const skText& location)
{
    skNodeReader reader(source.c_str(), source.c_str() + source.length(), location);
    auto root = std::make_unique<skNode>();
    // The root gets exactly one top-level node; a text whose first token is "{" gives the root the
    // list's items as children.
    reader.readNode(*root, false);
    return root;
}

std::unique_ptr<skNode> skNodeReader::read(std::istream& in, const skText& location)
{
    std::string chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return readChars(chars, location);
}

std::unique_ptr<skNode> skNodeReader::readChars(std::string& chars, const skText& location)
{
    dropCarriageReturns(chars);
    skNodeReader reader(chars.data(), chars.data() + chars.size(), location);
    auto root = std::make_unique<skNode>();
    reader.readNode(*root, false);
    return root;
}

// The whole file in one read: script files are read often (every level load) and in full anyway.
std::unique_ptr<skNode> skNodeReader::readFile(const skText& path)
{
    std::error_code error;
    // file_size reports a missing path through error rather than throwing.
    const std::uintmax_t size = std::filesystem::file_size(path.c_str(), error);
    std::ifstream in(path.c_str(), std::ios::binary);
    // A folder opens as a stream on some systems; it reads like a file that cannot be opened.
    if (error || !in)
        return std::make_unique<skNode>();
    std::string chars(static_cast<std::size_t>(size), '\0');
    in.read(chars.data(), static_cast<std::streamsize>(size));
    // Fewer characters than the size may arrive; gcount trims the buffer to those read.
    chars.resize(static_cast<std::size_t>(in.gcount()));
    return readChars(chars, path);
}

void skNodeReader::fail(const char* message) const
{
    // The line of the character that stopped the reader, so authors find the fault in their file.
    const char* at = position_ > begin_ ? position_ - 1 : begin_;
    // The character before position_ is the one that stopped the scan; with two newlines before
    // it, the line reported is 3.
    const int line = 1 + static_cast<int>(std::count(begin_, at, '\n'));
    throw skTreeNodeReaderException(location_, skText::fromStatic(message), line);
}

// ---- tokens

skNodeReader::Token skNodeReader::nextToken()
{
    // No scan runs between pushBack and here, so tokenText_ still holds the pushed-back token's
    // characters.
    if (hasPushedBack_) {
        hasPushedBack_ = false;
        return pushedBack_;
    }
    tokenText_.clear();
    return scanToken();
}

void skNodeReader::pushBack(Token token)
{
    pushedBack_ = token;
    hasPushedBack_ = true;
}

skNodeReader::Token skNodeReader::scanToken()
{
    while (position_ != end_ && isSpace(*position_))
        ++position_;
    if (position_ == end_)
        return Token::Eof;
    // The first character is consumed here; scanLabel steps back one to include it.
    const char first = *position_++;
    switch (first) {
    case '[':
        scanText();
        return Token::Text;
    case '{':
        keep(first);
        return Token::Begin;
    case '}':
        keep(first);
        return Token::End;
    default:
        if (!isLabelChar(first))
            fail("Expected ~ _ or alpha numeric character");
        scanLabel();
        return Token::Label;
    }
}

// Brackets nest; a backslash outside double quotes takes the next character
// literally; inside double quotes it is an ordinary character.
void skNodeReader::scanText()
{
    // Inner brackets are counted and kept: "[a[b]c]" gives the text a[b]c, and a bracket inside
    // quotes still counts. Quotes are kept too, and a backslash before "]" keeps that bracket
    // without ending the text.
    int nesting = 1;
    bool quoted = false;
    for (;;) {
        keepPlainRun();
        if (position_ == end_)
            fail("Expected EOF in text string");
        const char c = *position_++;
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '[') {
            ++nesting;
        } else if (c == '\\' && !quoted) {
            if (position_ == end_)
                fail("Expected EOF in text string");
            keep(*position_++);
            continue;
        } else if (c == ']' && --nesting == 0) {
            return;
        }
        keep(c);
    }
}

// Copies the characters up to the next one that means something inside a text.
void skNodeReader::keepPlainRun()
{
    const char* run = position_;
    while (run != end_ && *run != '"' && *run != '[' && *run != ']' && *run != '\\')
        ++run;
    // Both keep and this run stop at maxTokenLength, so room cannot go below zero; longer texts
    // are read to their end but cut short.
    const std::size_t room = std::size_t(maxTokenLength) - tokenText_.size();
    const std::size_t length = std::size_t(run - position_);
    tokenText_.append(position_, length < room ? length : room);
    position_ = run;
}

// The label's first character has just been consumed.
void skNodeReader::scanLabel()
{
    const char* start = position_ - 1;
    while (position_ != end_ && isLabelChar(*position_))
        ++position_;
    const std::size_t length = std::size_t(position_ - start);
    // An overlong label is consumed whole but only its first maxTokenLength characters are kept.
    tokenText_.assign(start, length < std::size_t(maxTokenLength) ? length : std::size_t(maxTokenLength));
}

void skNodeReader::keep(char c)
{
    if (int(tokenText_.size()) < maxTokenLength)
        tokenText_.push_back(c);
}

skText skNodeReader::takeTokenText()
{
    return skText(tokenText_.data(), int(tokenText_.size()));
}

// ---- nodes

void skNodeReader::readNode(skNode& node, bool hasParent)
{
    // Whatever comes first decides the node's form: a bare text, a bare list, or a label followed
    // by either.
    switch (nextToken()) {
    case Token::Label:
        // Labels are the names scripts look fields and methods up by.
        node.setLabel(skText::intern(tokenText_.data(), int(tokenText_.size())));
        readAfterLabel(node, hasParent);
        break;
    case Token::Text:
        node.setText(takeTokenText());
        readAfterText(node, hasParent, "Unexpected right brace parsing text with no label - no parent node");
        break;
    case Token::Begin:
        readSubList(node);
        break;
    case Token::End:
        if (!hasParent)
            fail("Unexpected right brace parsing sublist with no label or text - no parent node");
        // The brace is left for the enclosing readSubList, whose loop ends on it.
        pushBack(Token::End);
        break;
    case Token::Eof:
        break;
    }
}

void skNodeReader::readAfterLabel(skNode& node, bool hasParent)
{
    const Token token = nextToken();
    switch (token) {
    case Token::Text:
        node.setText(takeTokenText());
        readAfterText(node, hasParent, "Unexpected right brace parsing text after label - no parent node");
        break;
    case Token::Begin:
        readSubList(node);
        break;
    case Token::End:
        if (!hasParent)
            fail("Unexpected right brace parsing after label - no parent node");
        pushBack(token);
        break;
    // A label right after a label leaves this node with a label only; the pushed-back token starts
    // the next sibling.
    case Token::Label:
        pushBack(token);
        break;
    case Token::Eof:
        break;
    }
}

void skNodeReader::readAfterText(skNode& node, bool hasParent, const char* noParentMessage)
{
    const Token token = nextToken();
    switch (token) {
    case Token::Begin:
        readSubList(node);
        break;
    case Token::End:
        if (!hasParent)
            fail(noParentMessage);
        pushBack(token);
        break;
    case Token::Label:
    case Token::Text:
        pushBack(token);
        break;
    case Token::Eof:
        break;
    }
}

void skNodeReader::readSubList(skNode& node)
{
    // depth_ counts the lists open now and bounds the recursion; a fail throws, so the count is
    // not restored.
    if (++depth_ > maxDepth)
        fail("Sub-lists nested too deeply");
    for (;;) {
        const Token token = nextToken();
        if (token == Token::End)
            break;
        if (token == Token::Eof)
            fail("Expected right brace parsing sub-list");
        pushBack(token);
        // Each item becomes a new child read with a parent, so a right brace inside it ends this
        // list instead of failing.
        readNode(*node.addChild(std::make_unique<skNode>()), true);
    }
    --depth_;
}
