#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "models/AnimationController.h"
#include "models/BoneVolume.h"
#include "render/DrawContext.h"
#include "render/Effect.h"

class Content;
class TextureList;
struct ModelFrame;
struct SkinBone;

// What an animated model draws with, gathered by the Engine for each draw: the frame, the level's
// textures and the two effects a model draws with; a missing one is null.
struct ModelDrawSetup {
    DrawContext draw;
    const TextureList* textures = nullptr;
    Effect* pawn = nullptr;
    Effect* shadowMap = nullptr;
};

// What hitTest found: the first bone volume that the point's sphere touches.
struct BoneHit {
    int volume = 0;
    math::Vec3 point;
};

// Box and sphere around every vertex of the model in its bind pose, frames applied, in model space.
struct ModelBounds {
    math::Vec3 min;
    math::Vec3 max;
    math::Vec3 centre;
    float radius = 0.0f;
};

// A skinned, animated model from an X file: the frame tree, its meshes and the animation sets.
// The owner applies a controller's pose, then calls updateModel with its world matrix, then draws.
class AnimatedModel {
public:
    // Radius of the sphere around a tested point in hitTest.
    static constexpr float kHitRadius = 4.0f;

    AnimatedModel();
    ~AnimatedModel();
    AnimatedModel(const AnimatedModel&) = delete;
    AnimatedModel& operator=(const AnimatedModel&) = delete;

    // `path` is the full media path ("models/" + file through Content::mediaPath). False when the file
    // cannot be read or holds no animation; conversion failures are logged and the model still loads.
    bool loadModel(Content& content, const std::string& path);
    // The same load without requiring animation: false only when the file cannot be read.
    bool loadHierarchy(Content& content, const std::string& path);
    bool hasAnimation() const { return controller_ != nullptr; }

    // Writes the controller's pose into the animated frames' local transforms.
    void applyPose(const AnimationController& controller);
    // Every frame's combined matrix from `world`, every bone's skin matrix, every volume's current place.
    void updateModel(const math::Matrix& world);
    // Mode 0 draws with the pawn effect, mode 1 into the shadow map; the caller has begun the effect's
    // pass. `look` is handed to the pawn effect's instance binding.
    void drawModel(const ModelDrawSetup& setup, int mode, const PawnLook& look = {});

    // The named frame's local transform becomes its bind local transform times `rotation`; an unknown
    // name does nothing.
    void setBoneRotation(std::string_view name, const math::Matrix& rotation);
    // The named frame's combined matrix (or the root's when no frame has that name) and its translation.
    math::Matrix boneMatrix(std::string_view name) const;
    math::Vec3 bonePosition(std::string_view name) const;
    // Translation of bone matrix slot `index`: the skin matrix (offset, then frame) of the index-th bone
    // of the skinned meshes in hierarchy order. The origin for an index outside the slots.
    math::Vec3 paletteBonePosition(int index) const;
    std::optional<BoneHit> hitTest(math::Vec3 point) const;

    const ModelBounds& localBounds() const { return localBounds_; }
    // One per skinned bone, in the order of the bone matrix slots; a model without skin has one per
    // mesh frame instead. hitTest answers with an index into these.
    const std::vector<BoneVolume>& boneVolumes() const { return volumes_; }
    int meshFrameCount() const { return meshFrameCount_; }
    // Null before a load or when the model is not loaded.
    const ModelFrame* root() const { return root_.get(); }
    const ModelFrame* findFrame(std::string_view name) const;

    // The model's own controller: set n on track n, every track disabled. Null without animation.
    const AnimationController* controller() const { return controller_.get(); }
    // A controller for one owner, with room for `scale` times the model's sets and tracks, every track
    // disabled. Null when the model has no animation.
    std::unique_ptr<AnimationController> cloneController(int scale) const;
    // Registers the first animation set of another X file with `controller` and puts it on `track`.
    // False when the file cannot be read, holds no animation, or the controller has no room.
    bool addAnimation(Content& content, const std::string& path, AnimationController& controller, int track) const;

private:
    // A bone of a skinned mesh with the frame that holds the mesh.
    struct BoneRef {
        const SkinBone* bone;
        const ModelFrame* meshFrame;
    };

    bool load(Content& content, const std::string& path);
    void release();
    void indexFrames();
    void linkBones();
    void buildVolumes();
    void computeLocalBounds();
    void drawContainer(const ModelDrawSetup& setup, Effect& effect, int mode, const PawnLook& look,
                       const ModelFrame& frame);

    std::unique_ptr<ModelFrame> root_;
    std::unique_ptr<AnimationController> controller_;
    std::map<std::string, ModelFrame*, std::less<>> framesByName_;  // the first frame of each name
    std::vector<BoneRef> bones_;
    std::vector<math::Matrix> boneMatrices_;  // one per entry of bones_
    std::vector<BoneVolume> volumes_;
    std::vector<const math::Matrix*> volumeCarriers_;  // the matrix that places each volume
    ModelBounds localBounds_;
    int meshFrameCount_ = 0;
};
