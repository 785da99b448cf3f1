/*
 * Builds the materials at slots 1 to 3 from three shared colours. Every other slot keeps its
 * value-initialised state.
 */
#include "engine/ImageCaptureMaterials.h"

MaterialsManager::MaterialsManager() {
    const math::Vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
    const math::Vec4 half{0.5f, 0.5f, 0.5f, 1.0f};
    const math::Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    materials_[kBlack] = {black, black, black, black, 0.0f};
    materials_[kHalfGrey] = {{0.0f, 0.0f, 0.0f, 0.0f}, half, half, half, 0.0f};
    materials_[kHalfBright] = {white, white, half, half, 0.0f};
}
