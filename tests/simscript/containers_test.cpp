/*
 * Tests three simscript containers: value lists, lists of owned pointers, and hashed name tables
 * that own their values. Misuse of either list must throw a bounds exception whose message names
 * the operation and whose module names the container, and the list must be left as it was. The
 * pointer-list fixture counts deletions through an overridden hook, which separates calls that
 * only unlink items from calls that also destroy them. The name-table tests count deletions
 * through a value's destructor.
 */
#include "simscript/skAlist.h"
#include "simscript/skNameTable.h"
#include "simscript/skValist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Copies each element's integer value in order, so a whole list can be compared with one vector.
std::vector<int> intsOf(const skValist& list)
{
    std::vector<int> ints;
    for (int i = 0; i < list.entries(); ++i)
        ints.push_back(list[i].asInt());
    return ints;
}

skValist oneTwoThree()
{
    skValist list;
    for (int i = 1; i <= 3; ++i)
        list.append(skValue(i));
    return list;
}

// ---- value lists

struct BoundsCase {
    const char* name;
    std::function<void(skValist&)> misuse;
    const char* message;
};

class ValistBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(ValistBoundsTest, ThrowsAndLeavesTheListUnchanged)
{
    skValist list = oneTwoThree();
    try {
        GetParam().misuse(list);
        // Reached only if misuse returned normally. FAIL ends the test here, before the
        // unchanged-list check.
        FAIL() << "no exception";
    } catch (const skBoundsException& e) {
        EXPECT_STREQ(e.message().c_str(), GetParam().message);
        EXPECT_TRUE(e.module() == "simscript/skValist");
        // The display text is the module, a colon, the line number and then the message, with
        // nothing between the number and the message.
        EXPECT_TRUE(e.displayText() == "simscript/skValist:" + skText::fromInt(e.line()) + GetParam().message);
    }
    // Runs after the catch, so it checks that the rejected call left all three elements in place.
    EXPECT_EQ(intsOf(list), (std::vector<int>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Misuse, ValistBoundsTest,
    testing::Values(BoundsCase{"InsertPastCount", [](skValist& l) { l.insert(skValue(9), 4); }, "Invalid index to Insert"},
                    BoundsCase{"InsertNegative", [](skValist& l) { l.insert(skValue(9), -1); }, "Invalid index to Insert"},
                    BoundsCase{"DeleteAtCount", [](skValist& l) { l.deleteElt(3); }, "Invalid index to DeleteElt"},
                    BoundsCase{"DeleteNegative", [](skValist& l) { l.deleteElt(-1); }, "Invalid index to DeleteElt"},
                    BoundsCase{"ElementAtCount", [](skValist& l) { (void)l[3]; }, "Invalid index to []"},
                    BoundsCase{"ElementNegative", [](skValist& l) { (void)l[-1]; }, "Invalid index to []"}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST(ValistTest, InsertionAndDeletionShiftElements)
{
    skValist list = oneTwoThree();
    // Index 3 equals the count, so it is accepted; index 4 is rejected in the bounds cases.
    list.insert(skValue(4), 3);  // at count: appends
    list.insert(skValue(0), 0);
    list.prepend(skValue(-1));
    EXPECT_EQ(intsOf(list), (std::vector<int>{-1, 0, 1, 2, 3, 4}));
    // After the two front insertions, index 2 holds the value 1, so 1 is removed and the later
    // elements move down.
    list.deleteElt(2);
    EXPECT_EQ(intsOf(list), (std::vector<int>{-1, 0, 2, 3, 4}));
    // append returns the new count: five after the deletion, plus one.
    EXPECT_EQ(list.append(skValue(5)), 6);
}

TEST(ValistTest, CapacityStartsAtTheGivenSizeOrOneAndDoubles)
{
    skValist fromZero;
    std::vector<int> capacities;
    for (int i = 0; i < 5; ++i) {
        fromZero.append(skValue(i));
        capacities.push_back(fromZero.capacity());
    }
    // With no starting size, the first append reserves one slot and each append into a full list
    // doubles it: 1, 2, 4, 4, 8.
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8}));

    skValist fromThree(3);
    // The given size only sets where growth starts: three slots on the first insertion, doubled to
    // six at the fourth.
    EXPECT_EQ(fromThree.capacity(), 0);  // storage only on the first insertion
    for (int i = 0; i < 4; ++i)
        fromThree.append(skValue(i));
    EXPECT_EQ(fromThree.capacity(), 6);

    fromThree.growTo(11);
    EXPECT_EQ(fromThree.capacity(), 11);
    // growTo never shrinks: asking for 2 keeps 11, and the elements survive both calls.
    fromThree.growTo(2);
    EXPECT_EQ(fromThree.capacity(), 11);
    EXPECT_EQ(intsOf(fromThree), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ValistTest, SearchesUseScriptEquality)
{
    skValist list;
    list.append(skValue("1"));
    list.append(skValue(2));
    EXPECT_EQ(list.index(skValue(1)), 0);  // the element is the left operand: "1" equals asText of 1
    EXPECT_TRUE(list.contains(skValue("2")));
    EXPECT_EQ(list.index(skValue(1.0f)), -1);  // "1" differs from "1.000000"
    // Removing a value that is not present leaves the list as it is and does not throw.
    list.remove(skValue(7));
    EXPECT_EQ(list.entries(), 2);
    list.remove(skValue(2));
    EXPECT_EQ(list.entries(), 1);
}

TEST(ValistTest, AppendingAnElementOfTheSameListSurvivesGrowth)
{
    skValist list;
    list.append(skValue(skText("first")));
    // list[0] refers into the list's own storage, and these appends grow that storage several
    // times, yet each appended copy keeps its text.
    for (int i = 0; i < 6; ++i)
        list.append(list[0]);
    EXPECT_TRUE(list[6].textValue() == "first");
}

TEST(ValistTest, CopiesAreIndependent)
{
    skValist list = oneTwoThree();
    skValist copy = list;
    // Writing to the copy and then clearing it must leave the original's elements untouched.
    copy[0] = skValue(10);
    copy.clear();
    EXPECT_EQ(intsOf(list), (std::vector<int>{1, 2, 3}));
}

// ---- pointer lists

struct Item {
    int id;
};

// Records what it deletes instead of relying on the allocator to notice.
class RecordingList : public skAlist<Item> {
public:
    std::vector<int> deleted;

protected:
    // Called for each item the list destroys; recording the id before deleting shows which items
    // went and in what order.
    void deleteItem(Item* item) override
    {
        deleted.push_back(item->id);
        delete item;
    }
};

class AlistTest : public testing::Test {
protected:
    AlistTest()
    {
        for (int i = 0; i < 3; ++i)
            list.append(items[i] = new Item{i});
    }
    // Frees whatever the list still holds at the end of each test.
    ~AlistTest() override { list.clearAndDestroy(); }

    std::vector<int> ids() const
    {
        std::vector<int> result;
        for (int i = 0; i < list.entries(); ++i)
            result.push_back(list[i]->id);
        return result;
    }
    void expectBounds(const std::function<void()>& misuse, const char* message)
    {
        try {
            misuse();
            ADD_FAILURE() << "no exception for " << message;
        } catch (const skBoundsException& e) {
            EXPECT_STREQ(e.message().c_str(), message);
            EXPECT_TRUE(e.module() == "simscript/skAlist");
        }
        EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(list.deleted.empty());
    }

    RecordingList list;
    Item* items[3] = {};
};

TEST_F(AlistTest, IndexErrorsUseTheirOwnMessages)
{
    expectBounds([this] { list.insert(items[0], 4); }, "Invalid index to insert");
    expectBounds([this] { list.deleteElt(3); }, "Invalid index to deleteElt");
    expectBounds([this] { list.deleteElt(-1); }, "Invalid index to deleteElt");
    // These messages differ from the value list's: insert and deleteElt are in lower case, and "in
    // []" replaces "to []".
    expectBounds([this] { (void)list[3]; }, "Invalid index in []");
    expectBounds([this] { (void)list[-1]; }, "Invalid index in []");
}

TEST_F(AlistTest, DeleteEltDeletesThenShifts)
{
    list.deleteElt(0);
    EXPECT_EQ(list.deleted, (std::vector<int>{0}));
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
}

TEST_F(AlistTest, RemovingFindsByIdentityAndKeepsTheItem)
{
    // Same id, different address: nothing is removed, because removal compares pointers, not
    // contents.
    Item lookalike{1};
    list.remove(&lookalike);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2}));
    list.remove(items[1]);
    EXPECT_EQ(ids(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(list.deleted.empty());
    // remove only unlinks the item, so the test frees it itself.
    delete items[1];

    list.removeAndDestroy(items[2]);
    EXPECT_EQ(list.deleted, (std::vector<int>{2}));
    // removeAndDestroy of a pointer the list does not hold deletes nothing.
    list.removeAndDestroy(&lookalike);
    EXPECT_EQ(ids(), (std::vector<int>{0}));
}

TEST_F(AlistTest, ClearKeepsItemsAliveAndClearAndDestroyDeletesThem)
{
    list.clear();
    EXPECT_EQ(list.entries(), 0);
    EXPECT_TRUE(list.deleted.empty());
    // clear left the items alive, so the same pointers can be appended again and then destroyed in
    // list order.
    for (Item* item : items)
        list.append(item);
    list.clearAndDestroy();
    EXPECT_EQ(list.deleted, (std::vector<int>{0, 1, 2}));
}

TEST_F(AlistTest, InsertAndPrependPlaceByIndex)
{
    // Index 3 equals the count, so this appends. The prepend comes last, which gives the order 5,
    // 0, 4, 1, 2, 3.
    list.insert(new Item{3}, 3);
    list.insert(new Item{4}, 1);
    list.prepend(new Item{5});
    EXPECT_EQ(ids(), (std::vector<int>{5, 0, 4, 1, 2, 3}));
    EXPECT_EQ(list.index(items[2]), 4);
    EXPECT_TRUE(list.contains(items[0]));
}

// ---- name tables

// Counts deletions of the values a table owns.
struct Tracked {
    explicit Tracked(int& deletions, int id = 0) : deletions(deletions), id(id) {}
    ~Tracked() { ++deletions; }
    int& deletions;
    int id;
};

TEST(NameTableTest, InsertReplaceLookupRemove)
{
    int deletions = 0;
    skTNameTable<Tracked> table;
    table.insert("speed", new Tracked(deletions, 1));
    // Inserting under an existing key deletes the old value, so one deletion is counted and one
    // entry remains.
    table.insert("speed", new Tracked(deletions, 2));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(table.entries(), 1);
    EXPECT_EQ(table.lookup(skText("speed").interned())->id, 2);
    EXPECT_EQ(table.lookup("missing"), nullptr);

    Tracked* same = table.lookup("speed");
    table.insert("speed", same);  // re-inserting the held value must not delete it
    EXPECT_EQ(deletions, 1);

    EXPECT_FALSE(table.remove("missing"));
    // Removing an existing key deletes its value, which is the second deletion.
    EXPECT_TRUE(table.remove("speed"));
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(table.entries(), 0);
}

TEST(NameTableTest, IteratesBucketsInOrderThenInsertionOrder)
{
    // Hashes modulo 3: a -> 1, b -> 2, c -> 0, f -> 0.
    skNameTable table;
    for (const char* key : {"a", "b", "c", "f"})
        table.insert(key, new skValue(skText(key)));
    std::string order;
    table.forEach([&order](const skText& key, const skValue&) { order += key.c_str(); });
    // Bucket 0 comes first, holding c then f in insertion order, then bucket 1 with a and bucket 2
    // with b.
    EXPECT_EQ(order, "cfab");
}

TEST(NameTableTest, ThreeBucketsServeThousandsOfKeys)
{
    skNameTable table;
    // With three buckets, each holds about a thousand keys, so lookup and removal must walk long
    // chains.
    for (int i = 0; i < 3000; ++i)
        table.insert("key" + skText::fromInt(i), new skValue(i));
    EXPECT_EQ(table.entries(), 3000);
    for (int i = 0; i < 3000; i += 7)
        ASSERT_EQ(table.lookup("key" + skText::fromInt(i))->asInt(), i);
    for (int i = 0; i < 3000; i += 2)
        table.remove("key" + skText::fromInt(i));
    EXPECT_EQ(table.entries(), 1500);
    // key2 is even, so it was removed; key2999 is odd and stays.
    EXPECT_EQ(table.lookup("key2"), nullptr);
    EXPECT_EQ(table.lookup("key2999")->asInt(), 2999);
    table.clear();
    EXPECT_EQ(table.entries(), 0);
    EXPECT_EQ(table.lookup("key1"), nullptr);
}

}  // namespace
