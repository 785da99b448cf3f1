/*
 * Wraps either a renderbuffer the Surface owns or one mip level (and cube face) of a texture it
 * only refers to, and attaches either kind to a framebuffer. The attachment point follows the
 * format: colour, depth or depth-stencil.
 */
#include "gfx/Surface.h"

#include "gfx/GlContext.h"

namespace gfx {

std::unique_ptr<Surface> Surface::createRenderbuffer(int width, int height, unsigned d3dFormat, std::string& error)
{
    if (!liveContext()) {
        error = "No graphics device for a surface";
        return nullptr;
    }
    const FormatInfo* format = findFormat(d3dFormat);
    // Checks run in order: live device, renderable uncompressed format, positive size, then the
    // driver's renderbuffer limit.
    if (!format || !format->renderable || format->compressed) {
        error = "Format " + std::to_string(d3dFormat) + " cannot be rendered to";
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        error = "Surface size " + std::to_string(width) + " x " + std::to_string(height) + " is empty";
        return nullptr;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        error = "Surface size " + std::to_string(width) + " x " + std::to_string(height) +
                " exceeds the limit of " + std::to_string(maxSize);
        return nullptr;
    }
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format->internalFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return std::unique_ptr<Surface>(new Surface(name, width, height, *format));
}

Surface::Surface(GLuint renderbuffer, int width, int height, const FormatInfo& format)
    : context_(liveContext()), renderbuffer_(renderbuffer), width_(width), height_(height), format_(&format)
{
}

// renderbuffer_ stays 0, so the destructor frees nothing.
Surface::Surface(GLuint texture, GLenum imageTarget, int level, int width, int height, const FormatInfo& format)
    : texture_(texture), imageTarget_(imageTarget), level_(level), width_(width), height_(height), format_(&format)
{
}

Surface::~Surface()
{
    if (renderbuffer_ && contextAlive(context_))
        glDeleteRenderbuffers(1, &renderbuffer_);
}

namespace {

GLenum attachmentPoint(const FormatInfo& format)
{
    if (!format.depth)
        return GL_COLOR_ATTACHMENT0;
    return format.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

} // namespace

void Surface::attach(GLenum target) const
{
    const GLenum point = attachmentPoint(*format_);
    // Volume images attach their first slice only (layer 0).
    if (renderbuffer_)
        glFramebufferRenderbuffer(target, point, GL_RENDERBUFFER, renderbuffer_);
    else if (imageTarget_ == GL_TEXTURE_3D)
        glFramebufferTexture3D(target, point, imageTarget_, texture_, level_, 0);
    else
        glFramebufferTexture2D(target, point, imageTarget_, texture_, level_);
}

void Surface::attachAlone(GLenum target) const
{
    // Both detaches come first, so an image of the other kind cannot stay attached beside this
    // one.
    detachColour(target);
    detachDepthStencil(target);
    attach(target);
}

void Surface::detachColour(GLenum target)
{
    // Attaching renderbuffer 0 removes whatever image holds the point, whether a texture or a
    // renderbuffer.
    glFramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
}

void Surface::detachDepthStencil(GLenum target)
{
    // The depth-stencil point covers both the depth and the stencil attachment, so one call clears
    // either one.
    glFramebufferRenderbuffer(target, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
}

} // namespace gfx
