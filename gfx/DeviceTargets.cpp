// Render targets, depth-stencil surfaces, viewports and copies between surfaces.
#include "gfx/Device.h"

#include "gfx/D3DConstants.h"

namespace gfx {

bool Device::attachRenderSurfaces()
{
    // Needs renderTarget_ set and renderFramebuffer_ bound for drawing. Completeness is checked
    // after both attachments because the colour and depth surfaces must fit together.
    renderTarget_->attachAlone(GL_DRAW_FRAMEBUFFER);
    if (depthStencil_)
        depthStencil_->attach(GL_DRAW_FRAMEBUFFER);
    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        lastError_ = "Render target format " + std::to_string(renderTarget_->format()) +
                     " with its depth surface is not renderable (framebuffer status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

bool Device::setRenderTarget(unsigned index, Surface* surface)
{
    // Only index 0 is supported, and it takes uncompressed colour surfaces only.
    if (!context_ || index != 0 || !surface || surface->isDepthStencil() || surface->formatInfo().compressed) {
        lastError_ = "Render target 0 must be a colour surface";
        return false;
    }
    // The surface is kept as the target and the viewport reset to cover it, even when the
    // framebuffer is incomplete; the return value reports completeness.
    renderTarget_ = surface;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, renderFramebuffer_);
    const bool complete = attachRenderSurfaces();
    setViewport({0, 0, surface->width(), surface->height(), 0.0f, 1.0f});
    return complete;
}

bool Device::setDepthStencilSurface(Surface* surface)
{
    // Null is accepted, and then only the colour target is attached by attachRenderSurfaces.
    if (!context_ || (surface && !surface->isDepthStencil())) {
        lastError_ = "A depth-stencil surface must have a depth format";
        return false;
    }
    depthStencil_ = surface;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, renderFramebuffer_);
    return attachRenderSurfaces();
}

void Device::setViewport(const Viewport& viewport)
{
    if (!context_)
        return;
    // Kept so that prepareDraw can pass the viewport to the shaders as a uniform.
    viewport_ = viewport;
    // Rows count from the top in both Direct3D and this device's framebuffers.
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthRange(viewport.minZ, viewport.maxZ);
}

void Device::setScissorRect(const Rect& rect)
{
    if (!context_)
        return;
    // Edges become origin and size. Example: {10, 20, 110, 70} becomes a 100 by 50 box at (10,
    // 20).
    glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

bool Device::readSurface(const Surface& surface, std::vector<std::uint32_t>& argb) const
{
    if (!context_ || surface.isDepthStencil() || surface.formatInfo().compressed) {
        lastError_ = "Only colour surfaces can be read";
        return false;
    }
    // One 32-bit word per pixel. BGRA with the reversed 8_8_8_8 type packs each word as alpha,
    // red, green, blue from the high byte down.
    argb.resize(std::size_t(surface.width()) * std::size_t(surface.height()));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    surface.attachAlone(GL_READ_FRAMEBUFFER);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, surface.width(), surface.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    return true;
}

bool Device::stretchRect(const Surface& source, const Rect* sourceRect, Surface& destination,
                         const Rect* destinationRect, unsigned filter)
{
    if (!context_)
        return false;
    if (source.isDepthStencil() != destination.isDepthStencil() || source.formatInfo().compressed ||
        destination.formatInfo().compressed) {
        lastError_ = "Stretch copies need two colour surfaces or two depth surfaces";
        return false;
    }
    const Rect from = sourceRect ? *sourceRect : Rect{0, 0, source.width(), source.height()};
    const Rect to = destinationRect ? *destinationRect : Rect{0, 0, destination.width(), destination.height()};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    source.attachAlone(GL_READ_FRAMEBUFFER);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_);
    destination.attachAlone(GL_DRAW_FRAMEBUFFER);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    GLenum glFilter = filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    // Depth and stencil blits must use nearest filtering, and stencil is copied only when the
    // format has it.
    if (source.isDepthStencil()) {
        mask = GL_DEPTH_BUFFER_BIT | (source.formatInfo().stencil ? GL_STENCIL_BUFFER_BIT : 0);
        glFilter = GL_NEAREST;
    }
    // The scissor would clip the blit, so it is switched off and then restored from the stored
    // scissor state.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom, mask,
                      glFilter);
    if (states_.get(D3DRS_SCISSORTESTENABLE))
        glEnable(GL_SCISSOR_TEST);
    // The draw framebuffer is returned to the render framebuffer; the read framebuffer stays bound
    // to readFramebuffer_.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, renderFramebuffer_);
    return true;
}

} // namespace gfx
