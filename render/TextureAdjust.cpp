/*
 * Fills the matrix described alongside; a size of 512 gives an offset of 0.5 + 1/1024.
 */
#include "render/TextureAdjust.h"

math::Matrix textureAdjustMatrix(int size) {
    const float offset = 0.5f / static_cast<float>(size) + 0.5f;
    math::Matrix m;
    m.m[0][0] = 0.5f;
    m.m[1][1] = -0.5f;
    m.m[3][0] = offset;
    m.m[3][1] = offset;
    m.m[3][3] = 1.0f;
    return m;
}
