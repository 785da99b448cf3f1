#pragma once
// A two-dimensional image the device can render into or copy between: the back buffer, a
// depth-stencil surface, a render target of its own, or one level (and cube face) of a texture.
#include "gfx/Formats.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {

class Surface {
public:
    // A surface with storage of its own; null with `error` set when the format cannot be rendered.
    static std::unique_ptr<Surface> createRenderbuffer(int width, int height, unsigned d3dFormat,
                                                       std::string& error);
    // A view of one image of a texture, which keeps the storage.
    Surface(GLuint texture, GLenum imageTarget, int level, int width, int height, const FormatInfo& format);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned format() const { return format_->d3dFormat; }
    const FormatInfo& formatInfo() const { return *format_; }
    bool isDepthStencil() const { return format_->depth; }

    // Attaches to the colour, depth or depth-stencil point of the framebuffer bound to `target`.
    void attach(GLenum target) const;
    // The same, with every other attachment of that framebuffer removed first.
    void attachAlone(GLenum target) const;
    // Detaches whatever this kind of surface would occupy on the framebuffer bound to `target`.
    static void detachColour(GLenum target);
    static void detachDepthStencil(GLenum target);

private:
    Surface(GLuint renderbuffer, int width, int height, const FormatInfo& format);

    std::uint64_t context_ = 0;
    GLuint renderbuffer_ = 0;
    GLuint texture_ = 0;
    GLenum imageTarget_ = 0;
    int level_ = 0;
    int width_ = 0;
    int height_ = 0;
    const FormatInfo* format_;
};

} // namespace gfx
