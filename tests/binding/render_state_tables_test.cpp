/*
 * Tests RenderStateTables built from a NameTable. Each state or value name gets a dictionary
 * number, and a category's table turns that number into the device value. The four categories have
 * fixed sizes. Translation looks only at the number, so a name from another category translates by
 * its position, while 0 or a number past a table's end gives 0.
 */
#include <gtest/gtest.h>

#include "core/RenderStateTables.h"
#include "core/NameTable.h"

namespace {

using Category = RenderStateTables::Category;

class RenderStateNames : public testing::Test {
protected:
    // Building fills the dictionary as well as the tables, so every test can look names up by
    // text.
    void SetUp() override { tables.build(dictionary); }
    std::uint32_t translate(Category category, const char* name) const {
        // An unknown name looks up as 0, which every table translates to 0.
        return tables.translate(category, dictionary.lookup(name));
    }
    NameTable dictionary{0};
    RenderStateTables tables;
};

TEST_F(RenderStateNames, CategoriesHaveTheirSizes) {
    EXPECT_EQ(tables.size(Category::RenderState), 104);
    EXPECT_EQ(tables.size(Category::Value), 128);
    EXPECT_EQ(tables.size(Category::TextureStageState), 19);
    EXPECT_EQ(tables.size(Category::SamplerState), 13);
}

struct TranslationCase {
    Category category;
    const char* name;
    int number;
    std::uint32_t value;
};

TEST_F(RenderStateNames, NamesMapToNumbersAndNumbersToDeviceValues) {
    // The dictionary number and the device value differ: D3DRS_CULLMODE is the 9th render-state
    // name but has device value 22. The FORCE_DWORD names close their tables with 0x7FFFFFFF.
    const TranslationCase cases[] = {
        {Category::RenderState, "D3DRS_ZENABLE", 1, 7},
        {Category::RenderState, "D3DRS_CULLMODE", 9, 22},
        {Category::RenderState, "D3DRS_FOGDENSITY", 21, 38},
        {Category::RenderState, "D3DRS_WRAP8", 92, 198},
        {Category::RenderState, "D3DRS_BLENDOPALPHA", 103, 209},
        {Category::RenderState, "D3DRS_FORCE_DWORD", 104, 0x7FFFFFFF},
        {Category::Value, "D3DZB_FALSE", 1, 0},
        {Category::Value, "D3DCULL_NONE", 29, 1},
        {Category::Value, "TRUE", 73, 1},
        {Category::Value, "FALSE", 74, 0},
        {Category::Value, "D3DVBF_0WEIGHTS", 56, 256},
        {Category::Value, "D3DTEXF_FORCE_DWORD", 128, 0x7FFFFFFF},
        {Category::TextureStageState, "D3DTSS_COLOROP", 1, 1},
        {Category::TextureStageState, "D3DTSS_CONSTANT", 18, 32},
        {Category::SamplerState, "D3DSAMP_DMAPOFFSET", 13, 13},
    };
    for (const TranslationCase& c : cases) {
        EXPECT_EQ(dictionary.lookup(c.name), c.number) << c.name;
        EXPECT_EQ(translate(c.category, c.name), c.value) << c.name;
    }
}

TEST_F(RenderStateNames, NameOfAnotherCategoryUsesItsOwnNumber) {
    // "D3DTSS_COLOROP" is number 1, so as a render state it names D3DRS_ZENABLE.
    EXPECT_EQ(translate(Category::RenderState, "D3DTSS_COLOROP"), 7u);
    // A value numbered beyond the render-state table translates to nothing instead of reading past it.
    EXPECT_EQ(translate(Category::RenderState, "D3DTEXF_FORCE_DWORD"), 0u);
}

TEST_F(RenderStateNames, UnknownAndEmptyNamesMiss) {
    EXPECT_EQ(dictionary.lookup("NONE"), 0);
    EXPECT_EQ(dictionary.lookup(""), 0);
    // Number 0, the result of a missed lookup, is never a table entry.
    EXPECT_EQ(tables.translate(Category::Value, 0), 0u);
}

}  // namespace
