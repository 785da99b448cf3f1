/*
 * Builds a frame tree from an imported scene, links skin bones to frames by name, and keeps a skin
 * matrix and a hit volume per bone in step with the pose. load runs import, frame building, the
 * optional animation controller, name indexing, bone linking, an identity combine, bind bounds and
 * volumes in that order, since each step reads what the previous one filled. applyPose and
 * setBoneRotation only change frame locals; they take effect when updateModel recombines the tree
 * under a world matrix and refreshes the palette and volumes. bones_, boneMatrices_ and
 * volumeCarriers_ hold raw pointers into the tree and into boneMatrices_, and release clears them
 * all.
 */
#include "models/AnimatedModel.h"

#include "core/Content.h"
#include "core/Frustum.h"
#include "math/Transform.h"
#include "models/AnimationController.h"
#include "models/BoneVolumes.h"
#include "models/MeshContainerBuilder.h"
#include "models/ModelFrame.h"
#include "models/XFileImport.h"

namespace {

// Declared ahead because buildFrame and buildFrames call each other, one level per call.
std::unique_ptr<ModelFrame> buildFrames(Content& content, const std::vector<ImportedFrame>& frames);

std::unique_ptr<ModelFrame> buildFrame(Content& content, const ImportedFrame& imported) {
    auto frame = std::make_unique<ModelFrame>();
    frame->name = imported.name;
    // bindLocal keeps the imported matrix so setBoneRotation can rotate relative to it after local
    // has been changed.
    frame->local = frame->combined = frame->bindLocal = imported.local;
    if (imported.mesh) frame->mesh = buildMeshContainer(content, *imported.mesh);
    frame->child = buildFrames(content, imported.children);
    return frame;
}

// Siblings in file order, so that textures load in the order the file names them.
std::unique_ptr<ModelFrame> buildFrames(Content& content, const std::vector<ImportedFrame>& frames) {
    std::unique_ptr<ModelFrame> first;
    // tail always points at the empty slot to fill next, starting at first, so each frame is
    // appended without walking the list.
    std::unique_ptr<ModelFrame>* tail = &first;
    for (const ImportedFrame& imported : frames) {
        *tail = buildFrame(content, imported);
        tail = &(*tail)->sibling;
    }
    // An empty list gives null, which load treats as a failed load.
    return first;
}

void combineFrames(ModelFrame* frame, const math::Matrix& parent) {
    for (; frame; frame = frame->sibling.get()) {
        // With row vectors a frame's own local applies before its parent's placement; siblings
        // share the parent, and children receive this frame's combined.
        frame->combined = frame->local * parent;
        combineFrames(frame->child.get(), frame->combined);
    }
}

// A bone that no frame moves stays where the mesh's own frame puts the mesh.
math::Matrix skinMatrix(const SkinBone& bone, const ModelFrame& meshFrame) {
    // The bone's offset matrix is applied before its frame's current combined matrix.
    return bone.combined ? bone.offset * *bone.combined : meshFrame.combined;
}

math::Vec3 translationOf(const math::Matrix& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }

}  // namespace

AnimatedModel::AnimatedModel() = default;
AnimatedModel::~AnimatedModel() = default;

bool AnimatedModel::loadModel(Content& content, const std::string& path) {
    if (!load(content, path)) return false;
    // A file without animations fails here but is accepted by loadHierarchy.
    if (controller_) return true;
    release();
    return false;
}

bool AnimatedModel::loadHierarchy(Content& content, const std::string& path) { return load(content, path); }

bool AnimatedModel::load(Content& content, const std::string& path) {
    // Clearing first means a failed load leaves an empty model rather than parts of the previous
    // one.
    release();
    std::string error;
    auto scene = importXFile(path, error);
    if (!scene) {
        content.reportDetail(error);
        return false;
    }
    root_ = buildFrames(content, scene->roots);
    if (!root_) return false;
    if (!scene->animations.empty()) {
        const int count = static_cast<int>(scene->animations.size());
        // One set per animation and one track per set, with set i placed on track i.
        controller_ = std::make_unique<AnimationController>(count, count);
        for (int set = 0; set < count; ++set) {
            controller_->registerAnimationSet(scene->animations[static_cast<std::size_t>(set)]);
            controller_->setTrackAnimationSet(set, set);
        }
    }
    // indexFrames must run before linkBones, which finds frames through framesByName_.
    indexFrames();
    linkBones();
    combineFrames(root_.get(), math::matrixIdentity());
    computeLocalBounds();
    buildVolumes();
    // Fills the palette and places the volumes, so the model is usable before any caller update.
    updateModel(math::matrixIdentity());
    return true;
}

void AnimatedModel::release() {
    root_.reset();
    controller_.reset();
    framesByName_.clear();
    bones_.clear();
    boneMatrices_.clear();
    volumes_.clear();
    volumeCarriers_.clear();
    localBounds_ = {};
    // Reset because indexFrames only increments it.
    meshFrameCount_ = 0;
}

void AnimatedModel::indexFrames() {
    walkFrames(root_.get(), [this](ModelFrame& frame) {
        // try_emplace keeps the first frame visited under a name; later frames with the same name
        // cannot be found by name.
        framesByName_.try_emplace(frame.name, &frame);
        if (frame.mesh) ++meshFrameCount_;
    });
}

void AnimatedModel::linkBones() {
    walkFrames(root_.get(), [this](ModelFrame& frame) {
        if (!frame.mesh) return;
        for (SkinBone& bone : frame.mesh->bones) {
            const auto found = framesByName_.find(bone.name);
            // Points into the frame's combined matrix, valid while root_ owns the tree; an
            // unmatched name gives null, which skinMatrix and buildVolumes handle.
            bone.combined = found != framesByName_.end() ? &found->second->combined : nullptr;
            // The position in bones_ is the palette index shared by boneMatrices_, the volumes and
            // paletteBonePosition.
            bones_.push_back({&bone, &frame});
        }
    });
    // Sized once here; buildVolumes keeps pointers into it, so it must not be resized afterwards.
    boneMatrices_.assign(bones_.size(), math::matrixIdentity());
}

// One volume per skinned bone, carried by its skin matrix; a model without skin has one per mesh frame,
// carried by that frame.
void AnimatedModel::buildVolumes() {
    if (!bones_.empty()) {
        for (std::size_t b = 0; b < bones_.size(); ++b) {
            const SkinBone& bone = *bones_[b].bone;
            std::vector<math::Vec3> points;
            // An unlinked bone still gets a volume, built from no points, so volume indices keep
            // matching bone indices.
            if (bone.combined) {
                // Bone vertex numbers index the bind positions of the mesh the bone belongs to.
                for (const int v : bone.vertices) points.push_back(bones_[b].meshFrame->mesh->bindPositions[v]);
            }
            volumes_.push_back(boneVolumeAround(points));
            volumeCarriers_.push_back(&boneMatrices_[b]);
        }
        return;
    }
    walkFrames(root_.get(), [this](const ModelFrame& frame) {
        if (!frame.mesh) return;
        volumes_.push_back(boneVolumeAround(frame.mesh->bindPositions));
        volumeCarriers_.push_back(&frame.combined);
    });
}

// Every vertex with its frame's bind-pose placement, as if the hierarchy were flattened into one mesh.
void AnimatedModel::computeLocalBounds() {
    std::vector<math::Vec3> points;
    walkFrames(root_.get(), [&points](const ModelFrame& frame) {
        if (!frame.mesh) return;
        // combined still holds the identity-rooted pass from load, so these are bind-pose points
        // in model space.
        for (const math::Vec3 p : frame.mesh->bindPositions) points.push_back(math::vec3TransformCoord(p, frame.combined));
    });
    const BoneVolume around = boneVolumeAround(points);
    localBounds_ = {around.bindMin, around.bindMax, around.bindCentre, around.radius};
}

void AnimatedModel::applyPose(const AnimationController& controller) {
    // Poses for names no frame has are skipped; nothing is recombined until updateModel.
    for (const FramePose& pose : controller.pose()) {
        const auto found = framesByName_.find(pose.frameName);
        if (found != framesByName_.end()) found->second->local = pose.local;
    }
}

void AnimatedModel::updateModel(const math::Matrix& world) {
    combineFrames(root_.get(), world);
    // Runs after combining because skinMatrix reads the fresh combined matrices.
    for (std::size_t b = 0; b < bones_.size(); ++b) boneMatrices_[b] = skinMatrix(*bones_[b].bone, *bones_[b].meshFrame);
    // Runs after the palette because a carrier may point into boneMatrices_.
    for (std::size_t v = 0; v < volumes_.size(); ++v) placeBoneVolume(volumes_[v], *volumeCarriers_[v]);
}

const ModelFrame* AnimatedModel::findFrame(std::string_view name) const {
    const auto found = framesByName_.find(name);
    return found != framesByName_.end() ? found->second : nullptr;
}

void AnimatedModel::setBoneRotation(std::string_view name, const math::Matrix& rotation) {
    const auto found = framesByName_.find(name);
    // Replaces local rather than adding to it: bindLocal applies first, then rotation, so repeated
    // calls do not compound.
    if (found != framesByName_.end()) found->second->local = found->second->bindLocal * rotation;
}

math::Matrix AnimatedModel::boneMatrix(std::string_view name) const {
    if (const ModelFrame* frame = findFrame(name)) return frame->combined;
    // An unknown name falls back to the root's placement, or to identity when nothing is loaded.
    return root_ ? root_->combined : math::matrixIdentity();
}

math::Vec3 AnimatedModel::bonePosition(std::string_view name) const { return translationOf(boneMatrix(name)); }

math::Vec3 AnimatedModel::paletteBonePosition(int index) const {
    // An out-of-range index gives the origin.
    if (index < 0 || index >= static_cast<int>(boneMatrices_.size())) return {};
    return translationOf(boneMatrices_[static_cast<std::size_t>(index)]);
}

std::optional<BoneHit> AnimatedModel::hitTest(math::Vec3 point) const {
    for (std::size_t v = 0; v < volumes_.size(); ++v) {
        // The first used volume whose box meets a sphere of kHitRadius around the point wins; the
        // hit carries the query point itself, not a contact point.
        if (volumes_[v].used && sphereHitsBox(point, kHitRadius, volumes_[v].corners)) {
            return BoneHit{static_cast<int>(v), point};
        }
    }
    return std::nullopt;
}

std::unique_ptr<AnimationController> AnimatedModel::cloneController(int scale) const {
    if (!controller_) return nullptr;
    // Asks for room scaled from the current counts; scale 2 with 3 sets and 3 tracks gives 6 of
    // each.
    return controller_->clone(scale * controller_->animationSetCount(), scale * controller_->maxTrackCount());
}

bool AnimatedModel::addAnimation(Content& content, const std::string& path, AnimationController& controller,
                                 int track) const {
    std::string error;
    const auto scene = importXFile(path, error);
    if (!scene) {
        content.reportDetail(error);
        return false;
    }
    // The file is imported before these checks, so an empty file or a track outside 0 to
    // maxTrackCount - 1 fails only after loading.
    if (scene->animations.empty() || track < 0 || track >= controller.maxTrackCount()) return false;
    // Only the file's first animation is registered.
    const int set = controller.registerAnimationSet(scene->animations.front());
    return set != -1 && controller.setTrackAnimationSet(track, set);
}
