// The pass states of effect files: Direct3D effect-state names and their value names.
#include "gfx/D3DConstants.h"
#include "gfx/EffectSource.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

namespace gfx {
namespace {

// A lower-case value name and the Direct3D constant it stands for.
struct NamedValue {
    const char* name;
    std::uint32_t value;
};

using ValueTable = std::initializer_list<NamedValue>;

const ValueTable kBooleans = {{"true", 1}, {"false", 0}};
const ValueTable kCullModes = {{"none", D3DCULL_NONE}, {"cw", D3DCULL_CW}, {"ccw", D3DCULL_CCW}};
const ValueTable kCompares = {{"never", D3DCMP_NEVER},     {"less", D3DCMP_LESS},
                              {"equal", D3DCMP_EQUAL},     {"lessequal", D3DCMP_LESSEQUAL},
                              {"greater", D3DCMP_GREATER}, {"notequal", D3DCMP_NOTEQUAL},
                              {"greaterequal", D3DCMP_GREATEREQUAL}, {"always", D3DCMP_ALWAYS}};
const ValueTable kBlends = {{"zero", D3DBLEND_ZERO},
                            {"one", D3DBLEND_ONE},
                            {"srccolor", D3DBLEND_SRCCOLOR},
                            {"invsrccolor", D3DBLEND_INVSRCCOLOR},
                            {"srcalpha", D3DBLEND_SRCALPHA},
                            {"invsrcalpha", D3DBLEND_INVSRCALPHA},
                            {"destalpha", D3DBLEND_DESTALPHA},
                            {"invdestalpha", D3DBLEND_INVDESTALPHA},
                            {"destcolor", D3DBLEND_DESTCOLOR},
                            {"invdestcolor", D3DBLEND_INVDESTCOLOR},
                            {"srcalphasat", D3DBLEND_SRCALPHASAT},
                            {"bothsrcalpha", D3DBLEND_BOTHSRCALPHA},
                            {"bothinvsrcalpha", D3DBLEND_BOTHINVSRCALPHA},
                            {"blendfactor", D3DBLEND_BLENDFACTOR},
                            {"invblendfactor", D3DBLEND_INVBLENDFACTOR}};
const ValueTable kBlendOps = {{"add", D3DBLENDOP_ADD},
                              {"subtract", D3DBLENDOP_SUBTRACT},
                              {"revsubtract", D3DBLENDOP_REVSUBTRACT},
                              {"min", D3DBLENDOP_MIN},
                              {"max", D3DBLENDOP_MAX}};
const ValueTable kColourChannels = {{"red", D3DCOLORWRITEENABLE_RED},
                                    {"green", D3DCOLORWRITEENABLE_GREEN},
                                    {"blue", D3DCOLORWRITEENABLE_BLUE},
                                    {"alpha", D3DCOLORWRITEENABLE_ALPHA}};
const ValueTable kFillModes = {{"point", D3DFILL_POINT}, {"wireframe", D3DFILL_WIREFRAME}, {"solid", D3DFILL_SOLID}};
// Empty, so every lookup falls through to number(); alpharef accepts only numeric values.
const ValueTable kNumbersOnly = {};

// One known pass state: its lower-case name, its Direct3D render state and the table its value
// words are looked up in.
struct StateName {
    const char* name;
    unsigned state;
    const ValueTable* values;
    bool combinable; // values may be joined with '|'
};

// Names are lower case because passState compares them with the lowered key, so "ZWriteEnable" and
// "zwriteenable" both match.
const StateName kStates[] = {
    {"cullmode", D3DRS_CULLMODE, &kCullModes, false},
    {"zenable", D3DRS_ZENABLE, &kBooleans, false},
    {"zwriteenable", D3DRS_ZWRITEENABLE, &kBooleans, false},
    {"zfunc", D3DRS_ZFUNC, &kCompares, false},
    {"alphablendenable", D3DRS_ALPHABLENDENABLE, &kBooleans, false},
    {"srcblend", D3DRS_SRCBLEND, &kBlends, false},
    {"destblend", D3DRS_DESTBLEND, &kBlends, false},
    {"blendop", D3DRS_BLENDOP, &kBlendOps, false},
    {"alphatestenable", D3DRS_ALPHATESTENABLE, &kBooleans, false},
    {"alpharef", D3DRS_ALPHAREF, &kNumbersOnly, false},
    {"alphafunc", D3DRS_ALPHAFUNC, &kCompares, false},
    {"colorwriteenable", D3DRS_COLORWRITEENABLE, &kColourChannels, true},
    {"fillmode", D3DRS_FILLMODE, &kFillModes, false},
};

std::string lowered(const std::string& text)
{
    std::string out = text;
    // The unsigned char parameter keeps std::tolower defined for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Base 0 accepts decimal, "0x" hex and leading-zero octal, and the whole word must be consumed:
// "0x80" gives 128 and "12abc" fails. The empty check matters because strtoul on "" leaves end at
// the terminator, which would otherwise be accepted as 0.
bool number(const std::string& word, std::uint32_t& value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(word.c_str(), &end, 0);
    if (*end != '\0')
        return false;
    value = std::uint32_t(parsed);
    return true;
}

// Names match case-insensitively first, then the word is tried as a number, so "SrcAlpha" and "5"
// both resolve for the blend states.
bool namedValue(const ValueTable& table, const std::string& word, std::uint32_t& value)
{
    const std::string key = lowered(word);
    for (const NamedValue& entry : table) {
        if (key == entry.name) {
            value = entry.value;
            return true;
        }
    }
    return number(word, value);
}

} // namespace

// Example: "ColorWriteEnable = Red | Green" gives words Red, |, Green, and value becomes RED |
// GREEN. An even word count fails, so a trailing "|" is rejected. For a state that is not
// combinable, any second word fails. state is written before the values are checked, so it may be
// set even when false is returned.
bool passState(const std::string& name, const std::vector<std::string>& valueWords, unsigned& state,
               std::uint32_t& value)
{
    const std::string key = lowered(name);
    const auto found = std::find_if(std::begin(kStates), std::end(kStates),
                                    [&key](const StateName& entry) { return key == entry.name; });
    if (found == std::end(kStates) || valueWords.empty())
        return false;
    state = found->state;
    // Parts are ORed in, so value must start from zero.
    value = 0;
    // Words alternate between values and '|' separators.
    for (std::size_t i = 0; i < valueWords.size(); ++i) {
        if (i % 2 == 1) {
            if (valueWords[i] != "|" || !found->combinable)
                return false;
            continue;
        }
        std::uint32_t part = 0;
        if (!namedValue(*found->values, valueWords[i], part))
            return false;
        value |= part;
    }
    return valueWords.size() % 2 == 1;
}

} // namespace gfx
