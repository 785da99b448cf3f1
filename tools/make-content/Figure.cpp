#include "Figure.h"


#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace content {
namespace {

constexpr int textureSize = 64;
constexpr int ticksPerSecond = 30;

// The texture's four bands, left to right.
enum Band { Skin, Shirt, Trousers, Belt };
constexpr int bandCount = 4;
// The texture's six horizontal strips, one per face of a box.
constexpr int faceStrips = 6;

struct Bone {
    const char* name;
    const char* parent;  // null for the hips
    XVector place;       // relative to the parent
};

// Parents come before their children.
constexpr Bone bones[] = {
    {"Hips", nullptr, {0.0f, 3.2f, 0.0f}},
    {"Spine", "Hips", {0.0f, 0.2f, 0.0f}},
    {"Head", "Spine", {0.0f, 2.5f, 0.0f}},
    {"ArmL", "Spine", {-1.05f, 2.1f, 0.0f}},
    {"ArmR", "Spine", {1.05f, 2.1f, 0.0f}},
    {"LegL", "Hips", {-0.45f, 0.0f, 0.0f}},
    {"LegR", "Hips", {0.45f, 0.0f, 0.0f}},
};
constexpr int boneCount = int(std::size(bones));

int boneIndex(const char* name)
{
    for (int b = 0; b < boneCount; ++b) {
        if (std::string(bones[b].name) == name)
            return b;
    }
    return -1;
}

// Where the bone sits in the bind pose, in model space.
XVector bindPlace(int bone)
{
    XVector place = bones[bone].place;
    for (const char* parent = bones[bone].parent; parent;) {
        const Bone& up = bones[boneIndex(parent)];
        for (int i = 0; i < 3; ++i)
            place[i] += up.place[i];
        parent = up.parent;
    }
    return place;
}

// One box of the body: its extent, its band of the texture and the bone that carries it. The lower
// corners of a part that bends with a second bone weigh half each.
struct Part {
    XVector min;
    XVector max;
    Band band;
    const char* bone;
    const char* lowerBlend;  // null when the whole box follows `bone`
};

constexpr Part parts[] = {
    {{-0.75f, 2.9f, -0.4f}, {0.75f, 3.4f, 0.4f}, Belt, "Hips", nullptr},
    {{-0.8f, 3.4f, -0.45f}, {0.8f, 5.6f, 0.45f}, Shirt, "Spine", "Hips"},
    {{-0.45f, 5.75f, -0.45f}, {0.45f, 6.75f, 0.45f}, Skin, "Head", nullptr},
    {{-1.3f, 3.1f, -0.25f}, {-0.85f, 5.5f, 0.25f}, Shirt, "ArmL", nullptr},
    {{0.85f, 3.1f, -0.25f}, {1.3f, 5.5f, 0.25f}, Shirt, "ArmR", nullptr},
    {{-0.72f, 0.0f, -0.3f}, {-0.18f, 3.0f, 0.3f}, Trousers, "LegL", nullptr},
    {{0.18f, 0.0f, -0.3f}, {0.72f, 3.0f, 0.3f}, Trousers, "LegR", nullptr},
};

XVector cross(const XVector& a, const XVector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

XVector minus(const XVector& a, const XVector& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

float dot(const XVector& a, const XVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

class BodyBuilder {
public:
    BodyBuilder() : weights_(boneCount) {}

    void addPart(const Part& part)
    {
        for (int axis = 0; axis < 3; ++axis) {
            addFace(part, axis, -1.0f);
            addFace(part, axis, 1.0f);
        }
    }

    XMesh finish() &&
    {
        mesh_.name = "Body";
        mesh_.materialTextures = {"figure.png"};
        for (int b = 0; b < boneCount; ++b) {
            const XVector place = bindPlace(b);
            XSkinWeights skin{bones[b].name, std::move(weights_[b].vertices), std::move(weights_[b].weights),
                              xTranslation(-place[0], -place[1], -place[2])};
            mesh_.skin.push_back(std::move(skin));
        }
        return std::move(mesh_);
    }

    // The boxes alone, carried by their frame.
    XMesh finishRigid(const char* name) &&
    {
        mesh_.name = name;
        mesh_.materialTextures = {"figure.png"};
        return std::move(mesh_);
    }

private:
    struct Weights {
        std::vector<int> vertices;
        std::vector<float> weights;
    };

    // The face of the box whose outward normal is +-`axis`, as two clockwise triangles seen from outside.
    void addFace(const Part& part, int axis, float side)
    {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const float at = side < 0 ? part.min[axis] : part.max[axis];
        const float uCorner[4] = {part.min[u], part.max[u], part.max[u], part.min[u]};
        const float vCorner[4] = {part.min[v], part.min[v], part.max[v], part.max[v]};
        const int first = int(mesh_.positions.size());
        for (int c = 0; c < 4; ++c) {
            XVector p{};
            p[axis] = at;
            p[u] = uCorner[c];
            p[v] = vCorner[c];
            addVertex(part, p, c, axis * 2 + (side > 0 ? 1 : 0));
        }
        std::array<int, 3> a{first, first + 1, first + 2};
        std::array<int, 3> b{first, first + 2, first + 3};
        XVector outward{};
        outward[axis] = side;
        const XVector& p0 = mesh_.positions[first];
        if (dot(cross(minus(mesh_.positions[first + 1], p0), minus(mesh_.positions[first + 2], p0)), outward) < 0.0f) {
            std::swap(a[1], a[2]);
            std::swap(b[1], b[2]);
        }
        mesh_.faces.push_back(a);
        mesh_.faces.push_back(b);
    }

    // Each face of a box takes its own strip of the texture band, so no two faces share a vertex and
    // the box keeps its hard edges.
    void addVertex(const Part& part, const XVector& p, int corner, int face)
    {
        const int index = int(mesh_.positions.size());
        mesh_.positions.push_back(p);
        const float bandWidth = 1.0f / bandCount;
        const float margin = 0.1f * bandWidth;
        const float left = float(part.band) * bandWidth + margin;
        const float right = float(part.band + 1) * bandWidth - margin;
        const float top = (face + 0.1f) / faceStrips;
        const float bottom = (face + 0.9f) / faceStrips;
        mesh_.uvs.push_back({corner == 1 || corner == 2 ? right : left, corner >= 2 ? top : bottom});
        const bool blended = part.lowerBlend && p[1] == part.min[1];
        weigh(boneIndex(part.bone), index, blended ? 0.5f : 1.0f);
        if (blended)
            weigh(boneIndex(part.lowerBlend), index, 0.5f);
    }

    void weigh(int bone, int vertex, float weight)
    {
        weights_[bone].vertices.push_back(vertex);
        weights_[bone].weights.push_back(weight);
    }

    XMesh mesh_;
    std::vector<Weights> weights_;
};

XFrame boneFrame(int bone)
{
    XFrame frame;
    frame.name = bones[bone].name;
    frame.transform = xTranslation(bones[bone].place[0], bones[bone].place[1], bones[bone].place[2]);
    for (int child = 0; child < boneCount; ++child) {
        if (bones[child].parent && std::string(bones[child].parent) == bones[bone].name)
            frame.children.push_back(boneFrame(child));
    }
    return frame;
}

XRotation turn(XVector axis, float degrees)
{
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half);
    return {std::cos(half), axis[0] * s, axis[1] * s, axis[2] * s};
}

// A bone swinging about `axis` through the angles given at evenly spaced ticks; the last angle should
// equal the first, so the set loops without a jump.
XAnimation swing(const char* bone, XVector axis, const std::vector<float>& degrees, int lengthTicks)
{
    XAnimation animation;
    animation.frame = bone;
    const XVector place = bones[boneIndex(bone)].place;
    const int steps = int(degrees.size()) - 1;
    for (int k = 0; k <= steps; ++k) {
        const int tick = lengthTicks * k / steps;
        animation.rotations.push_back({tick, turn(axis, degrees[k])});
        animation.positions.push_back({tick, place});
    }
    return animation;
}

constexpr XVector pitchAxis{1.0f, 0.0f, 0.0f};
constexpr XVector yawAxis{0.0f, 1.0f, 0.0f};
constexpr XVector rollAxis{0.0f, 0.0f, 1.0f};

XAnimationSet idle()
{
    const int length = 2 * ticksPerSecond;
    return {"idle",
            {swing("Spine", pitchAxis, {0.0f, 2.0f, 0.0f}, length),
             swing("Head", yawAxis, {0.0f, 6.0f, 0.0f, -6.0f, 0.0f}, length),
             swing("ArmL", rollAxis, {0.0f, -3.0f, 0.0f}, length),
             swing("ArmR", rollAxis, {0.0f, 3.0f, 0.0f}, length)}};
}

XAnimationSet walk()
{
    const int length = ticksPerSecond;
    return {"walk",
            {swing("LegL", pitchAxis, {30.0f, 0.0f, -30.0f, 0.0f, 30.0f}, length),
             swing("LegR", pitchAxis, {-30.0f, 0.0f, 30.0f, 0.0f, -30.0f}, length),
             swing("ArmL", pitchAxis, {-25.0f, 0.0f, 25.0f, 0.0f, -25.0f}, length),
             swing("ArmR", pitchAxis, {25.0f, 0.0f, -25.0f, 0.0f, 25.0f}, length),
             swing("Spine", yawAxis, {5.0f, 0.0f, -5.0f, 0.0f, 5.0f}, length)}};
}

// Keys of a bone that turns about `axis` through the angles at the given ticks and sits at `place`
// plus the given drops in height; the last key is held, so a set ending on it stays put.
struct FallKey {
    int tick;
    float degrees;
    float drop;
};

XAnimation fall(const char* bone, XVector axis, const std::vector<FallKey>& keys)
{
    XAnimation animation;
    animation.frame = bone;
    const XVector place = bones[boneIndex(bone)].place;
    for (const FallKey& key : keys) {
        animation.rotations.push_back({key.tick, turn(axis, key.degrees)});
        animation.positions.push_back({key.tick, {place[0], place[1] - key.drop, place[2]}});
    }
    return animation;
}

// Shot down: the knees give, the body topples backwards and lies still. The fall takes two thirds
// of a second; the pose is then held for ten seconds, longer than a fallen guard is kept.
XAnimationSet die()
{
    const int fallen = 20;
    const int held = 10 * ticksPerSecond;
    return {"die",
            {fall("Hips", pitchAxis, {{0, 0.0f, 0.0f}, {8, 15.0f, 1.0f}, {fallen, 84.0f, 2.5f}, {held, 84.0f, 2.5f}}),
             fall("Head", pitchAxis, {{0, 0.0f, 0.0f}, {fallen, -20.0f, 0.0f}, {held, -20.0f, 0.0f}}),
             fall("ArmL", rollAxis, {{0, 0.0f, 0.0f}, {fallen, -70.0f, 0.0f}, {held, -70.0f, 0.0f}}),
             fall("ArmR", rollAxis, {{0, 0.0f, 0.0f}, {fallen, 70.0f, 0.0f}, {held, 70.0f, 0.0f}}),
             fall("LegL", pitchAxis, {{0, 0.0f, 0.0f}, {8, -40.0f, 0.0f}, {fallen, -10.0f, 0.0f}, {held, -10.0f, 0.0f}}),
             fall("LegR", pitchAxis, {{0, 0.0f, 0.0f}, {8, -35.0f, 0.0f}, {fallen, -5.0f, 0.0f}, {held, -5.0f, 0.0f}})}};
}

Colour bandColour(int band)
{
    switch (band) {
    case Skin: return {0.85, 0.66, 0.52};
    case Shirt: return {0.80, 0.80, 0.78};
    case Trousers: return {0.30, 0.32, 0.40};
    default: return {0.25, 0.16, 0.10};
    }
}

template <class Paint>
Image bandImage(Paint paint)
{
    Image image(textureSize, textureSize, 3);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x)
            image.setColour(x, y, paint(x * bandCount / textureSize, y));
    }
    return image;
}

// The body's box seen from above (arms included) over the height of its head: a shot at head height
// reaches this box at the same point of its flight as it reaches the body's own box.
Part headZone()
{
    const Part& head = *std::find_if(std::begin(parts), std::end(parts),
                                     [](const Part& part) { return std::string(part.bone) == "Head"; });
    Part zone{{head.min[0], head.min[1], head.min[2]}, {head.max[0], head.max[1], head.max[2]}, Skin, "Head", nullptr};
    for (const Part& part : parts) {
        for (const int axis : {0, 2}) {
            zone.min[axis] = std::min(zone.min[axis], part.min[axis]);
            zone.max[axis] = std::max(zone.max[axis], part.max[axis]);
        }
    }
    return zone;
}

} // namespace

XFile makeFigureHead()
{
    BodyBuilder box;
    box.addPart(headZone());
    XFrame root;
    root.name = "FigureHead";
    root.mesh = std::move(box).finishRigid("HeadZone");
    // A pawn's model needs an animation to play; this one holds the box where it stands.
    XAnimation hold;
    hold.frame = root.name;
    hold.rotations.push_back({0, turn(yawAxis, 0.0f)});
    hold.positions.push_back({0, {0.0f, 0.0f, 0.0f}});
    return {ticksPerSecond, {root}, {{"still", {hold}}}};
}

XFile makeFigure()
{
    BodyBuilder body;
    for (const Part& part : parts)
        body.addPart(part);
    XFrame root;
    root.name = "Figure";
    root.mesh = std::move(body).finish();
    root.children.push_back(boneFrame(boneIndex("Hips")));
    return {ticksPerSecond, {root}, {idle(), walk(), die()}};
}

// Each face darkens a little towards its edges so that the boxes read as shapes from afar.
Image makeFigureTexture()
{
    return bandImage([](int band, int y) {
        const double strip = double(textureSize) / faceStrips;
        const double within = std::fmod(y + 0.5, strip) / strip;
        const double edge = std::abs(within - 0.5) * 2.0;
        return scaled(bandColour(band), 1.0 - 0.25 * edge * edge);
    });
}

Image makeFigureClothMask()
{
    return bandImage([](int band, int) { return band == Shirt ? Colour{1.0, 1.0, 1.0} : Colour{0.0, 0.0, 0.0}; });
}

bool writeFigure(const std::filesystem::path& gameDir, std::ostream& errors)
{
    std::error_code error;
    std::filesystem::create_directories(gameDir / "models", error);
    std::filesystem::create_directories(gameDir / "textures", error);
    const std::filesystem::path model = gameDir / "models" / "figure.x";
    if (!writeXFile(makeFigure(), model)) {
        errors << "make-content: cannot write " << model.string() << '\n';
        return false;
    }
    const std::filesystem::path head = gameDir / "models" / "figure_head.x";
    if (!writeXFile(makeFigureHead(), head)) {
        errors << "make-content: cannot write " << head.string() << '\n';
        return false;
    }
    const std::filesystem::path mask = gameDir / "textures" / "figure_lightmap.bmp";
    if (!writeBmp(makeFigureClothMask(), mask)) {
        errors << "make-content: cannot write " << mask.string() << '\n';
        return false;
    }
    return true;
}

} // namespace content
