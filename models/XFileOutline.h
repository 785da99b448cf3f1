#pragma once

#include <optional>
#include <string>
#include <vector>

// What an X file declares, read from its own tokens before the importing library sees it: the facts
// the library loses (names of meshes, animation sets that hold nothing) and the faults it cannot
// survive (frames nested past any sane depth, a material list of no materials, normal indices past
// the normals).

// Deeper frame nesting than any model needs; beyond it a file is refused, since both the library's
// parser and the frame walks recurse on nesting.
inline constexpr int kMaxFrameDepth = 256;

struct XAnimationSetOutline {
    std::string name;
    bool hasAnimation = false;  // holds at least one Animation object
};

struct XFileOutline {
    // False when the tokens cannot be seen (not an X file, or compressed blocks that do not inflate,
    // which the library refuses as well): nothing else is known. A binary file whose tokens break off
    // is a fault.
    bool read = false;
    // Why the file must not reach the library; empty when it may.
    std::string fault;
    // Per Frame object, in file order (parents before children): the name of the first mesh directly
    // inside it ("" when unnamed), or nothing when it holds no mesh.
    std::vector<std::optional<std::string>> frameMeshNames;
    // The first mesh written outside every frame, which the library hangs on a root of its own.
    std::optional<std::string> looseMeshName;
    std::vector<XAnimationSetOutline> animationSets;  // top-level sets in file order
};

XFileOutline outlineXFile(const std::string& bytes);
