/*
 * Draws every mesh frame of an AnimatedModel with either the pawn effect or the shadow-map effect.
 * drawModel picks the effect and walks the frame tree. For each mesh, drawContainer binds the mesh
 * once, then for each subset binds textures and either the instance or the shadow caster, and
 * draws that subset. Skinned subsets get a bone palette built from each bone's offset and current
 * combined matrix, so updateModel must run first for the pose to show.
 */
#include <array>

#include "core/GraphicsDevice.h"
#include "core/TextureList.h"
#include "models/AnimatedModel.h"
#include "models/MeshBuilding.h"
#include "models/ModelFrame.h"

namespace {

constexpr int kPawnMode = 0;

// Textures are bound only when present, so a material without one keeps what the last one bound.
void bindMaterialTextures(const TextureList* textures, Effect& effect, const ModelMeshContainer& container,
                          int material) {
    // A null texture list or an attribute outside the materials binds nothing, so the previous
    // textures stay bound.
    if (!textures || material < 0 || material >= static_cast<int>(container.materials.size())) return;
    const ModelMaterial& slot = container.materials[static_cast<std::size_t>(material)];
    // The normal map is bound only together with a colour texture.
    if (gfx::Texture* colour = textures->colour(slot.texture)) {
        effect.setPawnSubsetTextures(colour, textures->normalMap(slot.texture));
    }
    // The lightmap slot is set whenever the container has lightmaps, whether or not the colour
    // texture was found.
    if (container.lightmaps) effect.setSecondTexture(textures->colour(slot.lightmap));
}

// Slot i holds the skin matrix of the subset's i-th bone; empty slots hold the mesh frame's matrix.
void fillPalette(std::array<math::Matrix, kMaxPaletteSize>& palette, const MeshSubset& subset,
                 const ModelMeshContainer& container, const ModelFrame& frame) {
    for (std::size_t i = 0; i < subset.boneIds.size() && i < palette.size(); ++i) {
        const int bone = subset.boneIds[i];
        // A padded slot (bone id -1) or a bone with no combined matrix falls back to the mesh
        // frame's matrix, so its vertices stay with the mesh.
        const SkinBone* skinBone = bone >= 0 ? &container.bones[static_cast<std::size_t>(bone)] : nullptr;
        palette[i] = skinBone && skinBone->combined ? skinBone->offset * *skinBone->combined : frame.combined;
    }
}

}  // namespace

void AnimatedModel::drawModel(const ModelDrawSetup& setup, int mode, const PawnLook& look) {
    Effect* effect = mode == kPawnMode ? setup.pawn : setup.shadowMap;
    // Any mode other than 0 uses the shadow-map effect; mode 2, for example, also draws into the
    // shadow map. With no such effect or no device, nothing is drawn.
    if (!effect || !GraphicsDevice::instance().device()) return;
    walkFrames(root_.get(), [&](const ModelFrame& frame) {
        // Frames without a container, or whose container has no mesh, are passed over.
        if (frame.mesh && frame.mesh->mesh) drawContainer(setup, *effect, mode, look, frame);
    });
}

// Each subset of a skinned mesh is one attribute group with its own palette; an unskinned mesh binds
// its instance once and only changes textures between subsets.
void AnimatedModel::drawContainer(const ModelDrawSetup& setup, Effect& effect, int mode, const PawnLook& look,
                                  const ModelFrame& frame) {
    const DrawContext& draw = setup.draw;
    gfx::Device& device = *GraphicsDevice::instance().device();
    const ModelMeshContainer& container = *frame.mesh;
    const ModelMesh& mesh = *container.mesh;
    const std::vector<MeshSubset>& subsets = container.geometry.subsets;
    const bool skinned = container.geometry.skinned;
    const int paletteSize = container.geometry.paletteSize;
    std::array<math::Matrix, kMaxPaletteSize> palette;

    mesh.bind(device);
    // Unskinned pawn drawing binds the frame's matrix once here, and per subset only commits the
    // new textures.
    if (!skinned && mode == kPawnMode) effect.bindPawnInstance(draw, frame.combined, nullptr, 0, look);
    for (int s = 0; s < static_cast<int>(subsets.size()); ++s) {
        const MeshSubset& subset = subsets[static_cast<std::size_t>(s)];
        // The palette is refilled for each subset because each subset holds a different set of
        // bones.
        if (skinned) fillPalette(palette, subset, container, frame);
        const math::Matrix* bones = skinned ? palette.data() : nullptr;
        // The bone count is the container's palette size for every subset, which is the length the
        // builder pads each subset's bone ids to.
        const int boneCount = skinned ? paletteSize : 0;
        if (mode == kPawnMode) {
            bindMaterialTextures(setup.textures, effect, container, subset.attribute);
            if (skinned) {
                effect.bindPawnInstance(draw, frame.combined, bones, boneCount, look);
            } else {
                effect.commitChanges();
            }
        } else {
            // Shadow drawing binds the caster for each subset, skinned or not, and binds no
            // textures.
            effect.bindShadowCaster(draw, frame.combined, bones, boneCount);
        }
        mesh.drawSubset(device, s);
    }
}
