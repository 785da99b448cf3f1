/*
 * Tests the node-tree text format in both directions: skNodeReader builds an skNode tree from a
 * text, a stream or a file, and skNode::write turns a tree back into text. Most reading checks
 * compare a one-line rendering from describe with an expected string, so one mismatch shows
 * labels, texts and child lists together. Error checks compare both the bare message and the
 * display text, which puts the source name and a colon in front. Writer checks pin the exact
 * layout and escaping, then send random trees through write and read again. The node checks cover
 * child lookup after changes, deep copy and shape equality.
 */
#include "simscript/skException.h"
#include "simscript/skNodeReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// label[text]{child,child}: texts, labels and the presence of child lists in one line.
std::string describe(const skNode& node)
{
    // The label goes in through c_str, but the text is copied with its counted length, so text
    // characters after an embedded NUL still show.
    std::string out = node.label().c_str();
    // An empty text prints nothing, so a node read from "[]" renders exactly like a node with no
    // text at all, as the EmptyText case expects.
    if (!node.text().empty())
        out += "[" + std::string(node.text().c_str(), std::size_t(node.text().length())) + "]";
    // A child list that exists but is empty still prints "{}", so an emptied node shows as
    // "r[t]{}" and not as "r[t]".
    if (node.hasChildList()) {
        out += "{";
        for (int i = 0; i < node.numChildren(); ++i)
            out += (i ? "," : "") + describe(*node.child(i));
        out += "}";
    }
    return out;
}

std::string readAndDescribe(const std::string& source)
{
    // The source goes in as a pointer with a counted size, so an embedded NUL reaches the reader.
    // "test" is the source name that error texts would carry.
    return describe(*skNodeReader::read(skText(source.data(), int(source.size())), "test"));
}

std::string written(const skNode& node, bool indent = true)
{
    std::ostringstream out;
    // With indent set, each level gets one more tab; without it, lines start at the margin (see
    // LayoutAndEscaping).
    node.write(out, indent);
    return out.str();
}

// ---- reading

struct ReadCase {
    // The lambda at the end of the instantiation turns this into the gtest parameter name, so it
    // must be unique and made only of identifier characters.
    const char* name;
    std::string source;
    // Expected output of describe for the first node read from source.
    std::string tree;
};

class ReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, BuildsTheFirstNode)
{
    EXPECT_EQ(readAndDescribe(GetParam().source), GetParam().tree);
}

// Only the first top-level node is kept. A node may have no label and no text. Brackets nest, and
// a backslash escapes a bracket or a backslash. Inside double quotes a backslash is kept as it is,
// but brackets still count for nesting. "{ }" leaves no child list, and text keeps both "\r\n" and
// "\n".
INSTANTIATE_TEST_SUITE_P(
    Sources, ReadTest,
    testing::Values(
        ReadCase{"Empty", "", ""},
        ReadCase{"OnlyWhiteSpace", " \t\r\n", ""},
        ReadCase{"Script", "Game {\ncounter [0]\nINIT [() {\ncounter = 0;\n}]\n}\n",
                 "Game{counter[0],INIT[() {\ncounter = 0;\n}]}"},
        ReadCase{"OnlyTheFirstTopLevelNode", "a [1] b [2]", "a[1]"},
        ReadCase{"UnlabelledSubList", "{ a [1] b }", "{a[1],b}"},
        ReadCase{"TextThenSubList", "[t] { x }", "[t]{x}"},
        ReadCase{"SiblingsWithAndWithoutText", "r { a b [2] [3] c { d } }", "r{a,b[2],[3],c{d}}"},
        ReadCase{"EmptyBracesMakeNoList", "a { }", "a"},
        ReadCase{"NestedBrackets", "[a [b] c]", "[a [b] c]"},
        ReadCase{"EscapedBracket", "[a \\] b]", "[a ] b]"},
        ReadCase{"EscapedBackslash", "[a \\\\ b]", "[a \\ b]"},
        ReadCase{"EscapedQuoteDoesNotQuote", "[\\\"]", "[\"]"},
        ReadCase{"BackslashInQuotesDoesNotEscape", "[\"a\\] b", "[\"a\\]"},
        ReadCase{"ClosingBracketInQuotesStillCounts", "[x \"] y", "[x \"]"},
        ReadCase{"OpeningBracketInQuotesStillCounts", "[\"[\"] tail]", "[\"[\"] tail]"},
        ReadCase{"LabelCharacters", "a.b:c-d/e\\f_g~h [x]", "a.b:c-d/e\\f_g~h[x]"},
        ReadCase{"LabelEndsAtOtherCharacter", "ab[x]", "ab[x]"},
        ReadCase{"NewlinesInTextKept", "m [(a) {\r\n x;\n}]", "m[(a) {\r\n x;\n}]"},
        ReadCase{"EmptyText", "[]", ""}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct ErrorCase {
    const char* name;
    std::string source;
    // Exact text of message(); displayText must be "scripts/x.s:" followed by this.
    const char* message;
};

class ReadErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ReadErrorTest, FailsWithTheFormatMessage)
{
    try {
        // This source name must match the prefix checked against displayText below.
        skNodeReader::read(skText(GetParam().source.data(), int(GetParam().source.size())), "scripts/x.s");
        // Reached only when read returns instead of throwing.
        FAIL() << "no exception";
    } catch (const skTreeNodeReaderException& e) {
        EXPECT_STREQ(e.message().c_str(), GetParam().message);
        EXPECT_EQ(std::string(e.displayText().c_str()), std::string("scripts/x.s:") + GetParam().message);
    }
}

// Each right-brace message names the parsing state it was in. Text that runs into the end, even
// straight after a backslash, gives the EOF message. A NUL, a double quote, '#' and bytes above
// 127 are all outside the label alphabet. Text after the first node is still scanned and checked.
// The depth limit applies while braces are being opened, so 3000 balanced pairs still fail;
// maxDepth is therefore below 3000.
INSTANTIATE_TEST_SUITE_P(
    Sources, ReadErrorTest,
    testing::Values(
        ErrorCase{"BraceAlone", "}", "Unexpected right brace parsing sublist with no label or text - no parent node"},
        ErrorCase{"BraceAfterLabel", "a }", "Unexpected right brace parsing after label - no parent node"},
        ErrorCase{"BraceAfterLabelAndText", "a [x] }", "Unexpected right brace parsing text after label - no parent node"},
        ErrorCase{"BraceAfterText", "[x] }", "Unexpected right brace parsing text with no label - no parent node"},
        ErrorCase{"MissingBrace", "a { b [1]", "Expected right brace parsing sub-list"},
        ErrorCase{"MissingNestedBrace", "a { b { c }", "Expected right brace parsing sub-list"},
        ErrorCase{"UnclosedText", "a [x [y]", "Expected EOF in text string"},
        ErrorCase{"BackslashAtEnd", "a [x\\", "Expected EOF in text string"},
        ErrorCase{"Hash", "#", "Expected ~ _ or alpha numeric character"},
        ErrorCase{"QuoteOutsideText", "a { \"b\" }", "Expected ~ _ or alpha numeric character"},
        ErrorCase{"BadTokenAfterFirstNode", "a [1] #", "Expected ~ _ or alpha numeric character"},
        ErrorCase{"NulCharacter", std::string("a { \0 }", 7), "Expected ~ _ or alpha numeric character"},
        ErrorCase{"HighCharacter", "a { \xc3\xa9 }", "Expected ~ _ or alpha numeric character"},
        ErrorCase{"DeepNesting", std::string(5000, '{'), "Sub-lists nested too deeply"},
        ErrorCase{"DeepNestingClosed", std::string(3000, '{') + std::string(3000, '}'), "Sub-lists nested too deeply"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(ReaderTest, NestingUpToTheLimitIsRead)
{
    const int depth = skNodeReader::maxDepth;
    // Each opening brace starts an unlabelled sub-list node, and the source is exactly at the
    // depth limit.
    const auto root = skNodeReader::read((std::string(depth, '{') + std::string(depth, '}')).c_str(), "deep");
    const skNode* node = root.get();
    int levels = 0;
    // Walks down the chain of single children. For "{{}}" the root has one child, made by the
    // inner braces, and that child has no list, so levels ends at 1 = depth - 1.
    while (node->numChildren() == 1) {
        node = node->child(0);
        ++levels;
    }
    EXPECT_EQ(levels, depth - 1);  // the innermost braces are empty: no list, no child
}

TEST(ReaderTest, LongTokensAreCutAndTheRestIsStillConsumed)
{
    // Both tokens are longer than the cap: the test expects each one cut to exactly
    // maxTokenLength, so the cap is below 25000.
    const std::string longLabel(25000, 'x');
    const std::string longText(25000, 't');
    const auto root = skNodeReader::read(skText((longLabel + " [" + longText + "] { c }").c_str()), "long");
    EXPECT_EQ(root->label().length(), skNodeReader::maxTokenLength);
    EXPECT_EQ(root->text().length(), skNodeReader::maxTokenLength);
    // The child after the long tokens is still parsed, so the part beyond the cap is skipped, not
    // read as a new token.
    EXPECT_EQ(describe(*root->child(0)), "c");
}

TEST(ReaderTest, LabelsAreInterned)
{
    const auto root = skNodeReader::read("r { speed [1] }", "x");
    // Equal identities mean the read label shares the pool body that interning "speed" returns.
    EXPECT_EQ(root->child(0)->label().identity(), skText("speed").interned().identity());
}

TEST(ReaderTest, StreamsTurnCarriageReturnLineFeedIntoLineFeed)
{
    // The stream reader turns "\r\n" into "\n" but leaves a lone "\r" alone, unlike reading from
    // text, which keeps "\r\n" (NewlinesInTextKept).
    std::istringstream in("m [a\r\nb\rc]\r\n");
    EXPECT_EQ(describe(*skNodeReader::read(in, "stream")), "m[a\nb\rc]");
}

TEST(ReaderTest, MissingFileOrFolderIsAnEmptyNode)
{
    // TempDir names a folder. Both that folder and a path that does not exist read as an empty
    // node instead of throwing.
    for (const std::string& path : {std::string("/nonexistent/dir/script.s"), testing::TempDir()})
        EXPECT_EQ(describe(*skNodeReader::readFile(path.c_str())), "") << path;
}

TEST(ReaderTest, FileErrorsCarryThePath)
{
    const std::string path = testing::TempDir() + "broken.s";
    // The temporary ofstream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before readFile opens it.
    std::ofstream(path) << "Game { a [1]";
    try {
        skNodeReader::readFile(path.c_str());
        FAIL() << "no exception";
    } catch (const skTreeNodeReaderException& e) {
        EXPECT_EQ(std::string(e.displayText().c_str()), path + ":Expected right brace parsing sub-list");
    }
    std::remove(path.c_str());
}

// ---- writing

TEST(WriterTest, LayoutAndEscaping)
{
    skNode game("Game");
    game.addChild(std::make_unique<skNode>("counter"))->setText("0");
    game.addChild(std::make_unique<skNode>("m"))->setText("a[b]\\c");
    skNode* group = game.addChild(std::make_unique<skNode>("g"));
    group->addChild(std::make_unique<skNode>("leaf"));

    // A text follows its label after one space and ends with a space before the newline. '[', ']'
    // and '\' inside a text each get a backslash in front. An opening or closing brace line starts
    // with a space after the indent tabs, and each closing brace is followed by an empty line.
    EXPECT_EQ(written(game), "Game\n {\n"
                             "\tcounter [0] \n"
                             "\tm [a\\[b\\]\\\\c] \n"
                             "\tg\n\t {\n\t\tleaf\n\t }\n\n"
                             " }\n\n");
    EXPECT_EQ(written(game, false), "Game\n {\ncounter [0] \nm [a\\[b\\]\\\\c] \ng\n {\nleaf\n }\n\n }\n\n");
}

TEST(WriterTest, QuotedBackslashComesBackDoubled)
{
    skNode node("say");
    // The text holds double quotes, and the writer still doubles the backslash.
    node.setText("trace(\"a\\b\")");
    const auto back = skNodeReader::read(written(node).c_str(), "x");
    // Inside quotes the reader does not undo escapes, so the written "\\" comes back as two
    // backslashes: this format does not round-trip a backslash inside quotes.
    EXPECT_STREQ(back->text().c_str(), "trace(\"a\\\\b\")");
}

// Labels from the label alphabet; texts with brackets (balanced or not),
// backslashes and line ends, but no double quotes, which switch escaping off.
class RandomTree {
public:
    // The same seed always builds the same tree, so a failure can be replayed from the seed the
    // round-trip test prints.
    explicit RandomTree(unsigned seed) : random_(seed) {}

    std::unique_ptr<skNode> make(int depth)
    {
        // Labels have 1 to 8 characters from the label alphabet.
        auto node = std::make_unique<skNode>(pick("abcXYZ019-./:\\_~", 1 + below(8)));
        // About two nodes in three get a text of 0 to 29 characters. A zero-length text renders
        // like no text, so it still compares equal after reading back.
        if (below(3) != 0)
            node->setText(pick("ab [](){};=\\\n\t ", below(30)));
        if (depth > 0) {
            // 0 to 3 children. With 0 there is no addChild call, so the node has no list, just as
            // a read "{ }" has none.
            const int children = below(4);
            for (int i = 0; i < children; ++i)
                node->addChild(make(depth - 1));
        }
        return node;
    }

private:
    // Draws from 0 to n - 1 inclusive; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    skText pick(const std::string& alphabet, int length)
    {
        std::string chars;
        for (int i = 0; i < length; ++i)
            chars += alphabet[std::size_t(below(int(alphabet.size())))];
        return skText(chars.data(), int(chars.size()));
    }

    // mt19937 is fully specified by the standard, so every platform gets the same sequence for a
    // seed.
    std::mt19937 random_;
};

TEST(WriterTest, WrittenTreesReadBackUnchanged)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // Depth 4 allows up to five levels of nodes.
        const auto tree = RandomTree(seed).make(4);
        for (const bool indent : {true, false}) {
            const std::string text = written(*tree, indent);
            const auto back = skNodeReader::read(skText(text.data(), int(text.size())), "round");
            // ASSERT stops at the first mismatch and reports the seed and the written text.
            ASSERT_EQ(describe(*back), describe(*tree)) << "seed " << seed << "\n" << text;
        }
    }
}

// ---- node operations

TEST(NodeTest, ChildAccess)
{
    // The root has three children, two of them labelled "a".
    const auto root = skNodeReader::read("r { a [1] b a [2] }", "x");
    EXPECT_EQ(root->numChildren(), 3);
    // findChild returns the first child with the label, here the one with text "1".
    EXPECT_STREQ(root->findChild("a")->text().c_str(), "1");
    // Label matching is case-sensitive.
    EXPECT_EQ(root->findChild("A"), nullptr);
    EXPECT_THROW(root->child(3), skBoundsException);
    // Indices below 0 and indices at or above numChildren both throw.
    EXPECT_THROW(root->child(-1), skBoundsException);
    try {
        // A default node has no children, so even index 0 is out of range.
        skNode().child(0);
        FAIL() << "no exception";
    } catch (const skBoundsException& e) {
        EXPECT_STREQ(e.message().c_str(), "Invalid index in []");
    }
}

// A child once found is found again until the children change; then the
// first child with the label at that moment is the answer.
TEST(NodeTest, FoundChildFollowsChangesOfTheChildren)
{
    const auto root = skNodeReader::read("r { a [1] a [2] }", "x");
    const skText a = skText("a").interned();
    EXPECT_STREQ(root->findChild(a)->text().c_str(), "1");
    EXPECT_STREQ(root->findChild(a)->text().c_str(), "1");
    // After the rename, the second child is the first one labelled "a".
    root->child(0)->setLabel("z");
    EXPECT_STREQ(root->findChild(a)->text().c_str(), "2");
    root->deleteChildren();
    EXPECT_EQ(root->findChild(a), nullptr);
    root->addChild(std::make_unique<skNode>(a))->setText("3");
    EXPECT_STREQ(root->findChild(a)->text().c_str(), "3");
    // A grandchild with the label does not count: only direct children are searched.
    root->child(0)->addChild(std::make_unique<skNode>(a));
    EXPECT_STREQ(root->findChild(a)->text().c_str(), "3");
}

TEST(NodeTest, CopyIsDeepAndIndependent)
{
    const auto original = skNodeReader::read("r [t] { a [1] { b [2] } c }", "x");
    const auto copy = original->copy();
    EXPECT_EQ(describe(*copy), describe(*original));
    // Changing a grandchild of the copy must leave the original's grandchild alone, so the copy
    // reaches every level.
    copy->child(0)->child(0)->setText("changed");
    // deleteChildren keeps an empty list on the copy; describe shows it as "{}".
    copy->deleteChildren();
    EXPECT_EQ(describe(*original), "r[t]{a[1]{b[2]},c}");
    EXPECT_EQ(describe(*copy), "r[t]{}");
}

struct EqualityCase {
    const char* name;
    const char* left;
    const char* right;
    bool equal;
};

class NodeEqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(NodeEqualityTest, ComparesShapeAndChildLabels)
{
    const auto left = skNodeReader::read(GetParam().left, "l");
    const auto right = skNodeReader::read(GetParam().right, "r");
    // Checked in both directions, so equals must be symmetric on every case.
    EXPECT_EQ(left->equals(*right), GetParam().equal);
    EXPECT_EQ(right->equals(*left), GetParam().equal);
}

// The root labels and all texts are ignored. The labels and counts of children, and whether a list
// exists at all, are compared at every depth.
INSTANTIATE_TEST_SUITE_P(
    Pairs, NodeEqualityTest,
    testing::Values(EqualityCase{"BothWithoutChildren", "a [1]", "b [2]", true},
                    EqualityCase{"RootLabelsIgnored", "a { x }", "b { x }", true},
                    EqualityCase{"TextsIgnored", "a { x [1] }", "a { x [2] }", true},
                    EqualityCase{"ChildLabelsCompared", "a { x }", "a { y }", false},
                    EqualityCase{"ChildCountsCompared", "a { x }", "a { x x }", false},
                    EqualityCase{"ListAgainstNone", "a { x }", "a", false},
                    EqualityCase{"DeepDifference", "a { x { y { z } } }", "a { x { y { w } } }", false},
                    EqualityCase{"DeepSameShape", "a { x { y [1] { z } } }", "q { x { y [9] { z } } }", true}),
    [](const testing::TestParamInfo<EqualityCase>& info) { return info.param.name; });

TEST(NodeTest, AnEmptyListDiffersFromNoList)
{
    const auto emptied = skNodeReader::read("a { x }", "x");
    emptied->deleteChildren();
    // After deleteChildren the node has an empty list, and skNode("a") has none, so they differ.
    EXPECT_FALSE(emptied->equals(skNode("a")));
    // The copy keeps the empty list, so the node equals its own copy.
    EXPECT_TRUE(emptied->equals(*emptied->copy()));
}

}  // namespace
