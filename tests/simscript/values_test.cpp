/*
 * Tests the runtime's value layer. skText texts share bodies and can be interned into a pool that
 * gives up an entry with its last copy, and every build step is checked against a length cap.
 * skValue holds a text, int, float, char, bool or object and converts between them; equality
 * converts according to the kinds of the two operands. skValue also shares ownership of owned
 * objects, so the last copy deletes the object once. Copy-count tests push tens of thousands of
 * sharers through skValist. A final check holds skText's float formatting and parsing to "%f" and
 * atof over many floats.
 */
#include "simscript/skObject.h"
#include "simscript/skValist.h"
#include "simscript/skValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// ---- texts

TEST(TextTest, HashIsXorOfSignExtendedCharacters)
{
    // An empty text hashes to 0.
    EXPECT_EQ(skText().hash(), 0);
    // 'a' (0x61) XOR 'b' (0x62) gives 0x03.
    EXPECT_EQ(skText("ab").hash(), 0x0003);
    // Equal characters cancel each other.
    EXPECT_EQ(skText("aa").hash(), 0);
    // The signed char 0x80 extends to 0xff80, and the expected value shows that the hash keeps
    // only 16 bits.
    EXPECT_EQ(skText("\x80").hash(), 0xff80);
    // 0xff80 XOR 0x0001.
    EXPECT_EQ(skText("\x80\x01").hash(), 0xff81);
}

TEST(TextTest, EqualityAcrossBodiesInterningAndCStrings)
{
    // Same hash, same length, different characters.
    EXPECT_FALSE(skText("ab") == skText("ba"));
    EXPECT_TRUE(skText("abc") == skText("abc"));
    EXPECT_FALSE(skText("abc") == skText("abcd"));
    // A default text and "" are equal.
    EXPECT_TRUE(skText() == skText(""));
    EXPECT_FALSE(skText() == skText("x"));

    const skText name = skText("speed").interned();
    EXPECT_TRUE(name == skText("speed"));
    EXPECT_TRUE(skText("speed") == name);
    // Interning a fromStatic text with the same spelling finds the same pool entry.
    EXPECT_EQ(name.identity(), skText::fromStatic("speed").interned().identity());
    EXPECT_FALSE(name == skText("sped").interned());
    // The count of 5 takes only "speed" from "speedy", which finds the existing entry.
    EXPECT_EQ(skText::intern("speedy", 5).identity(), name.identity());
    EXPECT_TRUE(skText::intern("", 0).empty());

    EXPECT_TRUE(skText("x") == "x");
    EXPECT_TRUE(skText() == "");
    // A null C string is not equal even to an empty text.
    EXPECT_FALSE(skText() == static_cast<const char*>(nullptr));
    EXPECT_TRUE(skText("HeLLo").equalsIgnoreCase(skText("hello")));
}

TEST(TextTest, InternedNamesLeaveThePoolWithTheirLastCopy)
{
    const skText spelling("name-built-while-running");
    // knownInterned only looks up the pool: it answers empty while no interned copy of the
    // spelling exists.
    EXPECT_TRUE(spelling.knownInterned().empty());
    // Looking a name up does not add it.
    EXPECT_TRUE(spelling.knownInterned().empty());
    {
        // Inside this block, this is the only interned copy.
        const skText name = skText("name-built-while-running").interned();
        EXPECT_EQ(spelling.knownInterned().identity(), name.identity());
        EXPECT_EQ(skText::intern("name-built-while-running", 24).identity(), name.identity());
    }
    // With its last copy gone, the pool no longer knows the spelling.
    EXPECT_TRUE(spelling.knownInterned().empty());
    // interned() puts the spelling back into the pool.
    const skText again = spelling.interned();
    EXPECT_TRUE(again.isInterned());
    EXPECT_TRUE(again == spelling);
}

TEST(TextTest, NoTextGrowsPastTheLengthCap)
{
    EXPECT_THROW(skText::repeat('x', skText::maxLength + 1), std::length_error);
    // Twice (maxLength / 2 + 1) is maxLength + 1 or maxLength + 2, depending on parity, so half +
    // half is always one or two over the cap.
    const skText half = skText::repeat('x', skText::maxLength / 2 + 1);
    EXPECT_THROW(half + half, std::length_error);
    EXPECT_THROW(half + "x" + half, std::length_error);
    EXPECT_THROW(skText::join(half, "", half), std::length_error);
    // Refused from the counted length, before the result is built.
    EXPECT_THROW(skText("axa").replaceAll("a", half), std::length_error);
    // Replacements that shrink the text down to nothing give an empty text.
    EXPECT_TRUE(skText("aaa").replaceAll("a", "").empty());
}

TEST(TextTest, InternedStaticTextOwnsItsCharacters)
{
    char buffer[] = "field";
    // The test expects the interned text to hold its own characters and not point into buffer.
    const skText name = skText::fromStatic(buffer).interned();
    // Changing the buffer afterwards must not change the interned name.
    buffer[0] = 'y';
    EXPECT_TRUE(name == "field");
    EXPECT_TRUE(name.isInterned());
}

TEST(TextTest, CopiesShareTheBodyAndSurviveSelfAssignment)
{
    skText text("shared");
    const skText copy = text;
    // A copy shares the body: same identity.
    EXPECT_EQ(copy.identity(), text.identity());
    skText& same = text;
    // Self-assignment and self-move must both leave the text unchanged.
    text = same;
    text = std::move(same);
    EXPECT_TRUE(text == "shared");
}

TEST(TextTest, ConstructionFromCharactersAndRepeats)
{
    EXPECT_TRUE(skText("abcdef", 3) == "abc");
    // The counted constructor keeps an embedded NUL in the length.
    EXPECT_EQ(skText("a\0b", 3).length(), 3);
    EXPECT_TRUE(skText(static_cast<const char*>(nullptr)).empty());
    EXPECT_TRUE(skText::repeat('z', 3) == "zzz");
    EXPECT_TRUE(skText::repeat('z', 0).empty());
    // at answers NUL for any index outside the text, on both sides.
    EXPECT_EQ(skText("abc").at(3), '\0');
    EXPECT_EQ(skText("abc").at(-1), '\0');
    EXPECT_STREQ(skText().c_str(), "");
}

TEST(TextTest, Concatenation)
{
    EXPECT_TRUE(skText() + skText() == "");
    EXPECT_TRUE((skText() + skText()).empty());
    EXPECT_TRUE(skText("a") + skText() == "a");
    EXPECT_TRUE("pre" + skText("fix") == "prefix");
    EXPECT_TRUE(skText("pre") + "fix" == "prefix");
    // A null C string plus an empty text gives an empty text.
    EXPECT_TRUE((static_cast<const char*>(nullptr) + skText()).empty());
}

struct SubstringCase {
    int position;
    int count;
    const char* expected;
};

class SubstringTest : public testing::TestWithParam<SubstringCase> {};

TEST_P(SubstringTest, CopiesTheRequestedRange)
{
    const SubstringCase& c = GetParam();
    EXPECT_STREQ(skText("hello").substr(c.position, c.count).c_str(), c.expected);
}

// A start at or past the end, or below zero, gives an empty text. A count that reaches past the
// end is cut at the end.
INSTANTIATE_TEST_SUITE_P(Ranges, SubstringTest,
                         testing::Values(SubstringCase{0, 5, "hello"}, SubstringCase{1, 3, "ell"},
                                         SubstringCase{4, 1, "o"}, SubstringCase{5, 1, ""},
                                         SubstringCase{9, 2, ""}, SubstringCase{2, 0, ""},
                                         // reaching past the end is cut at the end
                                         SubstringCase{3, 10, "lo"}, SubstringCase{-1, 2, ""}));

TEST(TextTest, SubstringToEnd)
{
    EXPECT_TRUE(skText("hello").substr(2) == "llo");
    EXPECT_TRUE(skText("hello").substr(5).empty());
    // Starting past the end also gives an empty text.
    EXPECT_TRUE(skText("hello").substr(7).empty());
}

TEST(TextTest, Searching)
{
    const skText text("a.b.c");
    EXPECT_EQ(text.indexOf('.'), 1);
    EXPECT_EQ(text.lastIndexOf('.'), 3);
    EXPECT_EQ(text.indexOf('x'), -1);
    EXPECT_EQ(text.indexOf(skText("b.c")), 2);
    // "c." is not found, because 'c' is the last character.
    EXPECT_EQ(text.indexOf(skText("c.")), -1);
    EXPECT_EQ(skText().indexOf('a'), -1);
    EXPECT_EQ(skText().lastIndexOf('a'), -1);
    // An empty needle in an empty text answers -1, not 0.
    EXPECT_EQ(skText().indexOf(skText()), -1);
}

TEST(TextTest, ReplaceAllAndTrim)
{
    // Inserted backslashes are not searched again, so each one is doubled only once.
    EXPECT_TRUE(skText("a\\b\\").replaceAll("\\", "\\\\") == "a\\\\b\\\\");
    // Matching goes left to right without overlap: the first "aa" becomes "b" and the last "a"
    // stays, giving "ba".
    EXPECT_TRUE(skText("aaa").replaceAll("aa", "b") == "ba");
    EXPECT_TRUE(skText("abc").replaceAll("x", "y") == "abc");
    EXPECT_TRUE(skText("abc").replaceAll("b", "") == "ac");
    // The six C whitespace characters are stripped from the front; the space inside stays.
    EXPECT_TRUE(skText(" \t\n\r\v\fx y").trimLeadingSpace() == "x y");
    EXPECT_TRUE(skText("   ").trimLeadingSpace().empty());
}

TEST(TextTest, NumberConversions)
{
    // Leading space and a sign are skipped, and the number ends at the first non-digit.
    EXPECT_EQ(skText(" 42abc").toInt(), 42);
    EXPECT_EQ(skText("-7").toInt(), -7);
    EXPECT_EQ(skText("+3").toInt(), 3);
    EXPECT_EQ(skText("abc").toInt(), 0);
    EXPECT_EQ(skText().toInt(), 0);
    // Out-of-range numbers clamp to INT_MAX or INT_MIN.
    EXPECT_EQ(skText("99999999999").toInt(), INT_MAX);
    EXPECT_EQ(skText("-99999999999").toInt(), INT_MIN);

    // Reads the longest float prefix, exponent included: "1.5e1" gives 15.
    EXPECT_FLOAT_EQ(skText(" 1.5e1x").toFloat(), 15.0f);
    EXPECT_EQ(skText().toFloat(), 0.0f);
    EXPECT_EQ(skText("0.1").toFloat(), 0.1f);
    // atof's double, then single precision: just above a midpoint of floats,
    // the double lands on the midpoint and ties to even.
    EXPECT_EQ(skText("1.0000000596046447753906251").toFloat(), 1.0f);
    // A value beyond float range becomes infinity, not an error.
    EXPECT_TRUE(std::isinf(skText("1e300").toFloat()));

    EXPECT_TRUE(skText::fromInt(INT_MIN) == "-2147483648");
    EXPECT_TRUE(skText::fromUnsigned(4294967295u) == "4294967295");
    // fromFloat always writes six decimals, the same as "%f".
    EXPECT_TRUE(skText::fromFloat(1.5f) == "1.500000");
    EXPECT_TRUE(skText::fromFloat(-2.0f) == "-2.000000");
    EXPECT_TRUE(skText::fromChar('q') == "q");
    // A NUL char gives an empty text, not a text of length 1.
    EXPECT_TRUE(skText::fromChar('\0').empty());
}

TEST(TextTest, StreamsCarryEveryCharacter)
{
    // 12 characters including the NUL. readAll and operator<< must both carry the full counted
    // length.
    std::istringstream in(std::string("line\none\0two", 12));
    const skText all = skText::readAll(in);
    EXPECT_EQ(all.length(), 12);
    std::ostringstream out;
    out << all;
    EXPECT_EQ(out.str(), std::string("line\none\0two", 12));
}

// ---- value conversions

// Answers every conversion with a fixed, recognisable result.
class FixedObject : public skObject {
public:
    // Each conversion returns a distinct value, so a test can tell which conversion of the object
    // was used.
    int asInt() const override { return 7; }
    bool asBool() const override { return true; }
    char asChar() const override { return 's'; }
    skText asText() const override { return "seven"; }
    float asFloat() const override { return 7.5f; }
};

// A global that outlives every value that points to it without owning it.
FixedObject fixedObject;

struct ConversionCase {
    const char* name;
    skValue value;
    int asInt;
    float asFloat;
    bool asBool;
    char asChar;
    const char* asText;
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, FollowsTheConversionTable)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_EQ(c.value.asFloat(), c.asFloat);
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asChar(), c.asChar);
    EXPECT_STREQ(c.value.asText().c_str(), c.asText);
}

// A text is true only as "1" or exactly "true". Its char is its first character, and NUL when
// empty. An int's char is its low byte: 300 = 256 + 44 gives ',', and -1 gives 0xff. A float
// truncates toward zero, and 3e9 gives INT_MIN. A char is signed: 0xc8 reads as -56, and only 't'
// is true. A bool's char is 't' or 'f'. A null object gives zeros and the char ' '.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConversionTest,
    testing::Values(
        ConversionCase{"TextOne", skValue("1"), 1, 1.0f, true, '1', "1"},
        ConversionCase{"TextTrue", skValue("true"), 0, 0.0f, true, 't', "true"},
        ConversionCase{"TextCapitalTrue", skValue("True"), 0, 0.0f, false, 'T', "True"},
        ConversionCase{"TextYes", skValue("yes"), 0, 0.0f, false, 'y', "yes"},
        ConversionCase{"TextTwo", skValue("2"), 2, 2.0f, false, '2', "2"},
        ConversionCase{"TextNumberPrefix", skValue(" 42abc"), 42, 42.0f, false, ' ', " 42abc"},
        ConversionCase{"TextEmpty", skValue(), 0, 0.0f, false, '\0', ""},
        ConversionCase{"IntLetter", skValue(65), 65, 65.0f, true, 'A', "65"},
        ConversionCase{"IntZero", skValue(0), 0, 0.0f, false, '\0', "0"},
        ConversionCase{"IntKeepsLowByte", skValue(300), 300, 300.0f, true, ',', "300"},
        ConversionCase{"IntNegative", skValue(-1), -1, -1.0f, true, '\xff', "-1"},
        ConversionCase{"FloatTruncatesTowardZero", skValue(-2.7f), -2, -2.7f, true, '\xfe', "-2.700000"},
        ConversionCase{"FloatWhole", skValue(2.0f), 2, 2.0f, true, '\x02', "2.000000"},
        ConversionCase{"FloatNegativeZero", skValue(-0.0f), 0, -0.0f, false, '\0', "-0.000000"},
        ConversionCase{"FloatBeyondInt", skValue(3e9f), INT_MIN, 3e9f, true, '\0', "3000000000.000000"},
        ConversionCase{"CharLetter", skValue('A'), 65, 65.0f, false, 'A', "A"},
        ConversionCase{"CharT", skValue('t'), 116, 116.0f, true, 't', "t"},
        ConversionCase{"CharCapitalT", skValue('T'), 84, 84.0f, false, 'T', "T"},
        ConversionCase{"CharIsSigned", skValue('\xc8'), -56, -56.0f, false, '\xc8', "\xc8"},
        ConversionCase{"CharNul", skValue('\0'), 0, 0.0f, false, '\0', ""},
        ConversionCase{"BoolTrue", skValue(true), 1, 1.0f, true, 't', "true"},
        ConversionCase{"BoolFalse", skValue(false), 0, 0.0f, false, 'f', "false"},
        ConversionCase{"ObjectAsksTheObject", skValue(&fixedObject, false), 7, 7.5f, true, 's', "seven"},
        ConversionCase{"ObjectNullAnswersAsPlainObject", skValue(nullptr, false), 0, 0.0f, false, ' ', ""}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(ValueTest, DefaultIsTheEmptyText)
{
    const skValue value;
    // A default value is a String with an empty text and no object.
    EXPECT_EQ(value.kind(), skValue::Kind::String);
    EXPECT_TRUE(value.textValue().empty());
    EXPECT_EQ(value.object(), nullptr);
}

TEST(ValueTest, SettersReplaceKindAndPayload)
{
    skValue value("text");
    // Each setter replaces both the kind and the payload.
    value.setInt(3);
    EXPECT_EQ(value.kind(), skValue::Kind::Int);
    value.setFloat(1.5f);
    EXPECT_EQ(value.kind(), skValue::Kind::Float);
    value.setChar('c');
    EXPECT_EQ(value.kind(), skValue::Kind::Char);
    value.setBool(true);
    EXPECT_EQ(value.kind(), skValue::Kind::Bool);
    value.setText("back");
    EXPECT_EQ(value.kind(), skValue::Kind::String);
    EXPECT_TRUE(value.textValue() == "back");
    // false: the value refers to the object but does not own it.
    value.setObject(&fixedObject, false);
    EXPECT_EQ(value.object(), &fixedObject);
    // Conversions now go through the object.
    EXPECT_EQ(value.asInt(), 7);
}

TEST(ValueTest, CopyingATextSharesItsBody)
{
    const skValue original(skText("body"));
    const skValue copy = original;
    // Copying a text value shares the text body instead of copying the characters.
    EXPECT_EQ(copy.textValue().identity(), original.textValue().identity());
}

// ---- value equality

class OtherObject : public skObject {};
// Overrides nothing, so it gives the default skObject conversions.
OtherObject otherObject;

struct EqualityCase {
    const char* name;
    skValue left;
    skValue right;
    bool equal;
};

class EqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(EqualityTest, TheLeftOperandDecides)
{
    const EqualityCase& c = GetParam();
    EXPECT_EQ(c.left == c.right, c.equal);
}

// A text, int, float, char or bool on the left converts the right operand to its own kind: 1 ==
// "1.0" holds because "1.0" reads as 1, while "1.0" == 1 fails because 1 writes as "1". A left
// object meets a non-object in the right operand's kind: 7.5 against 7.0 is false, and true
// against false is false. An int or text on the left reads a right object the same way. Two
// objects, or two nulls, compare by identity.
INSTANTIATE_TEST_SUITE_P(
    Pairs, EqualityTest,
    testing::Values(
        EqualityCase{"IntAgainstTextNumber", skValue(1), skValue("1.0"), true},
        EqualityCase{"TextNumberAgainstInt", skValue("1.0"), skValue(1), false},
        EqualityCase{"FloatAgainstShortText", skValue(1.5f), skValue("1.5"), true},
        EqualityCase{"ShortTextAgainstFloat", skValue("1.5"), skValue(1.5f), false},
        EqualityCase{"FullTextAgainstFloat", skValue("1.500000"), skValue(1.5f), true},
        EqualityCase{"CharAgainstInt", skValue('A'), skValue(65), true},
        EqualityCase{"IntAgainstChar", skValue(65), skValue('A'), true},
        EqualityCase{"CharAgainstLongText", skValue('a'), skValue("abc"), true},
        EqualityCase{"BoolAgainstTwo", skValue(true), skValue(2), true},
        EqualityCase{"TwoAgainstBool", skValue(2), skValue(true), false},
        EqualityCase{"BoolAgainstYes", skValue(true), skValue("yes"), false},
        EqualityCase{"TextAgainstBool", skValue("true"), skValue(true), true},
        EqualityCase{"TextAgainstText", skValue("abc"), skValue("abc"), true},
        EqualityCase{"TextCaseMatters", skValue("abc"), skValue("ABC"), false},
        EqualityCase{"FloatExact", skValue(0.1f), skValue(0.1000001f), false},
        EqualityCase{"ObjectReadAsInt", skValue(&fixedObject, false), skValue(7), true},
        EqualityCase{"ObjectReadAsFloat", skValue(&fixedObject, false), skValue(7.0f), false},
        EqualityCase{"ObjectReadAsText", skValue(&fixedObject, false), skValue("seven"), true},
        EqualityCase{"ObjectReadAsChar", skValue(&fixedObject, false), skValue('s'), true},
        EqualityCase{"ObjectReadAsBool", skValue(&fixedObject, false), skValue(false), false},
        EqualityCase{"IntAgainstObject", skValue(7), skValue(&fixedObject, false), true},
        EqualityCase{"TextAgainstObject", skValue("seven"), skValue(&fixedObject, false), true},
        EqualityCase{"SameObject", skValue(&fixedObject, false), skValue(&fixedObject, false), true},
        EqualityCase{"DifferentObjects", skValue(&fixedObject, false), skValue(&otherObject, false), false},
        EqualityCase{"NullAgainstNull", skValue(nullptr, false), skValue(nullptr, false), true},
        EqualityCase{"NullAgainstObject", skValue(nullptr, false), skValue(&fixedObject, false), false},
        EqualityCase{"ObjectAgainstNull", skValue(&fixedObject, false), skValue(nullptr, false), false}),
    [](const testing::TestParamInfo<EqualityCase>& info) { return info.param.name; });

// ---- object ownership

// Counts its own deletions; may hold a value that refers back into the world.
class CountedObject : public skObject {
public:
    // Keeps a reference to the counter, which must outlive the object.
    explicit CountedObject(int& deletions) : deletions_(deletions) {}
    ~CountedObject() override { ++deletions_; }
    // A value stored inside the object, used to assign from a value that the same assignment
    // frees.
    skValue member{skText("inside")};

private:
    int& deletions_;
};

class ObjectOwnershipTest : public testing::Test {
protected:
    int deletions = 0;
    // Hands back a bare pointer; the test's skValue constructed with true takes ownership.
    skObject* make() { return new CountedObject(deletions); }
};

TEST_F(ObjectOwnershipTest, LastCopyOfAnOwnedValueDeletesTheObjectOnce)
{
    auto* source = new skValue(make(), true);
    skValue copy = *source;
    // Deleting the first owner while a copy remains must not delete the object.
    delete source;
    EXPECT_EQ(deletions, 0);
    EXPECT_NE(copy.object(), nullptr);
    // Replacing the last owner's payload deletes the object, and exactly once.
    copy.setInt(1);
    EXPECT_EQ(deletions, 1);
}

TEST_F(ObjectOwnershipTest, ValuesThatDoNotOwnNeverDelete)
{
    CountedObject object(deletions);
    {
        // A non-owning value never deletes, even after copies and reassignment. Here the object is
        // on the stack.
        skValue value(&object, false);
        skValue copy = value;
        value = skValue(5);
    }
    EXPECT_EQ(deletions, 0);
}

TEST_F(ObjectOwnershipTest, AssigningReleasesTheOldHolder)
{
    skValue value(make(), true);
    // Replacing the only owner deletes the old object.
    value = skValue(make(), true);
    EXPECT_EQ(deletions, 1);
    const skValue& same = value;
    // Assigning a value to itself must not release its object.
    value = same;
    EXPECT_EQ(deletions, 1);
    value = skValue("text");
    EXPECT_EQ(deletions, 2);
}

TEST_F(ObjectOwnershipTest, AssigningAValueHeldByTheReleasedObjectIsSafe)
{
    auto* object = new CountedObject(deletions);
    skValue value(object, true);
    // The right side lives inside the object this assignment releases. The test expects "inside"
    // to be kept after that object is deleted.
    value = object->member;
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(value.textValue() == "inside");
}

TEST_F(ObjectOwnershipTest, MovingHandsTheHolderOver)
{
    skValue value(make(), true);
    skValue moved = std::move(value);
    // A moved-from value falls back to the default String kind, and the object passes to the new
    // value without being deleted.
    EXPECT_EQ(value.kind(), skValue::Kind::String);
    EXPECT_EQ(deletions, 0);
    skValue& same = moved;
    // A self-move keeps the object held.
    moved = std::move(same);
    EXPECT_EQ(deletions, 0);
    EXPECT_NE(moved.object(), nullptr);
}

TEST_F(ObjectOwnershipTest, SeventyThousandSharersKeepTheObjectAlive)
{
    {
        skValist copies;
        const skValue owner(make(), true);
        // 70000 copies, more than a 16-bit count can hold; the object must survive them all.
        for (int i = 0; i < 70000; ++i)
            copies.append(owner);
        // Dropping every copy in the list leaves owner as the last holder.
        copies.clear();
        EXPECT_EQ(deletions, 0);
        EXPECT_NE(owner.object(), nullptr);
    }
    // Leaving the scope destroys owner, which deletes the object once.
    EXPECT_EQ(deletions, 1);
}

TEST(TextSharingTest, FortyThousandSharersKeepTheBodyAlive)
{
    skValist copies;
    {
        const skValue text(skText("kept"));
        // 40000 copies, more than a signed 16-bit count can hold. The original goes away when the
        // block ends.
        for (int i = 0; i < 40000; ++i)
            copies.append(text);
    }
    // Deleting from the end removes all copies but one. That one must still read the shared body.
    for (int i = 0; i < 39999; ++i)
        copies.deleteElt(copies.entries() - 1);
    EXPECT_TRUE(copies[0].textValue() == "kept");
}

}  // namespace

namespace {

// The runtime writes and reads float texts on its own fast paths; they must
// agree with the C library's "%f" and atof on every float they meet.
TEST(FloatTexts, FormatAndParseAgreeWithTheCLibrary)
{
    std::uint32_t state = 12345;
    // A linear congruential step on a uint32_t. Unsigned arithmetic wraps modulo 2^32, and the
    // fixed start makes the samples the same on every run.
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    // Hand-picked edge values: signed zeros, tiny values at the sixth decimal, and magnitudes near
    // the float maximum.
    std::vector<float> samples = {0.0f, -0.0f, 0.0078125f, -0.0078125f, 1.5f, 1e-7f, -1e-7f, 123456.789f,
                                  9.0e12f, 1.0e13f, 3.4e38f, -3.4e38f, 2.5e-6f, 0.5e-6f};
    for (int i = 0; i < 20000; ++i) {
        float value;
        const std::uint32_t bits = next();
        // Treats random bits as a float, so any bit pattern can appear. NaN and infinity are left
        // out by the isfinite check.
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            samples.push_back(value);
        // An integer from -1000000 to 1000000 divided by 1 to 4096, for many values with short
        // decimal forms.
        samples.push_back(float(int(next() % 2000001) - 1000000) / float(1 + next() % 4096));
    }
    for (const float value : samples) {
        char expected[64];
        // The float is widened to double, as "%f" expects; the result is the reference text.
        std::snprintf(expected, sizeof expected, "%f", double(value));
        const skText text = skText::fromFloat(value);
        ASSERT_STREQ(text.c_str(), expected) << value;
        // Reading the text back must give exactly atof's double narrowed to float.
        ASSERT_EQ(text.toFloat(), float(std::atof(expected))) << expected;
    }
    // Odd inputs that atof handles in its own ways: hex, exponent, leading space, plus sign,
    // trailing letters, a leading dot, a lone sign, many digits and negative zero.
    for (const char* text : {"0x10", "1e3", " 7.5", "+2", "12.5abc", ".5", "-", "1234567890123456789.5", "-0"})
        EXPECT_EQ(skText(text).toFloat(), float(std::atof(text))) << text;
}

}  // namespace
