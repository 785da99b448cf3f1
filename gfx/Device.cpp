#include "gfx/Device.h"

#include "gfx/D3DConstants.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace gfx {
namespace {

std::string glString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

GLint glInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

bool isDisplayFormat(int format)
{
    return format == int(D3DFMT_X8R8G8B8) || format == int(D3DFMT_R5G6B5) ||
           format == int(D3DFMT_X1R5G5B5) || format == int(D3DFMT_A2R10G10B10);
}

std::uint32_t rgbaToArgb(const unsigned char* rgba)
{
    return std::uint32_t(rgba[3]) << 24 | std::uint32_t(rgba[0]) << 16 | std::uint32_t(rgba[1]) << 8 | rgba[2];
}

} // namespace

Device::Device() = default;

Device::~Device()
{
    release();
}

bool Device::fail(const std::string& message)
{
    lastError_ = message;
    release();
    return false;
}

bool Device::create(SDL_Window* window, int backBufferWidth, int backBufferHeight)
{
    release();
    if (!window)
        return fail("No window to create the graphics device on");
    if (!createContext(window))
        return false;
    if (!createBackBuffer(backBufferWidth, backBufferHeight))
        return false;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    fillCaps();
    setInitialState();
    return true;
}

bool Device::createContext(SDL_Window* window)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return fail(std::string("Could not create an OpenGL 3.3 core context: ") + SDL_GetError());
    window_ = window;
    context_ = context;
    if (SDL_GL_MakeCurrent(window, context) != 0)
        return fail(std::string("Could not make the OpenGL context current: ") + SDL_GetError());
    // Frames go out as soon as they are drawn, without waiting for the vertical retrace.
    SDL_GL_SetSwapInterval(0);
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 is required; the driver offers " + glString(GL_VERSION));
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control"))
        return fail("The OpenGL driver lacks clip control (GL 4.5 or GL_ARB_clip_control): " + glString(GL_RENDERER));
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    return true;
}

bool Device::createBackBuffer(int width, int height)
{
    std::string error;
    backBuffer_ = Surface::createRenderbuffer(width, height, D3DFMT_A8R8G8B8, error);
    if (backBuffer_)
        backDepthStencil_ = Surface::createRenderbuffer(width, height, D3DFMT_D24S8, error);
    if (!backDepthStencil_)
        return fail("Could not create the back buffer: " + error);
    glGenFramebuffers(1, &renderFramebuffer_);
    glGenFramebuffers(1, &readFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, renderFramebuffer_);
    backBuffer_->attach(GL_FRAMEBUFFER);
    backDepthStencil_->attach(GL_FRAMEBUFFER);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("The back buffer framebuffer is incomplete");
    return true;
}

void Device::fillCaps()
{
    caps_ = DeviceCaps{};
    caps_.maxTextureSamplers = std::min(glInteger(GL_MAX_TEXTURE_IMAGE_UNITS), 16);
    caps_.maxSimultaneousTextures = std::min(caps_.maxTextureSamplers, 8);
    caps_.numSimultaneousRenderTargets = std::min(glInteger(GL_MAX_DRAW_BUFFERS), 4);
    caps_.maxTextureWidth = glInteger(GL_MAX_TEXTURE_SIZE);
    caps_.maxTextureHeight = caps_.maxTextureWidth;
    caps_.maxCubeTextureSize = glInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps_.maxVolumeExtent = glInteger(GL_MAX_3D_TEXTURE_SIZE);
    if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        caps_.maxAnisotropy = std::max(1, glInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT));
    caps_.compressedTextures = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    caps_.glVendor = glString(GL_VENDOR);
    caps_.glRenderer = glString(GL_RENDERER);
    caps_.glVersion = glString(GL_VERSION);
    caps_.glslVersion = glString(GL_SHADING_LANGUAGE_VERSION);
}

void Device::setInitialState()
{
    glViewport(0, 0, backBuffer_->width(), backBuffer_->height());
    // Direct3D's defaults: depth test on with less-or-equal, clockwise faces in front, and
    // counter-clockwise faces culled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void Device::release()
{
    if (!context_)
        return;
    SDL_GL_MakeCurrent(window_, context_);
    backBuffer_.reset();
    backDepthStencil_.reset();
    glDeleteFramebuffers(1, &renderFramebuffer_);
    glDeleteFramebuffers(1, &readFramebuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    renderFramebuffer_ = readFramebuffer_ = vertexArray_ = 0;
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    window_ = nullptr;
}

void Device::clear(unsigned flags, std::uint32_t argb, float z, unsigned stencil)
{
    if (!context_)
        return;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        mask |= GL_COLOR_BUFFER_BIT;
        glClearColor(float((argb >> 16) & 0xff) / 255.0f, float((argb >> 8) & 0xff) / 255.0f,
                     float(argb & 0xff) / 255.0f, float(argb >> 24) / 255.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        mask |= GL_DEPTH_BUFFER_BIT;
        glClearDepth(z);
        glDepthMask(GL_TRUE);
    }
    if (flags & D3DCLEAR_STENCIL) {
        mask |= GL_STENCIL_BUFFER_BIT;
        glClearStencil(GLint(stencil));
        glStencilMask(0xff);
    }
    glClear(mask);
}

void Device::beginScene()
{
    if (!context_)
        return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, renderFramebuffer_);
}

void Device::endScene()
{
    if (!context_)
        return;
    glFlush();
}

void Device::present()
{
    if (!context_)
        return;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(window_, &windowWidth, &windowHeight);
    const int width = backBuffer_->width();
    const int height = backBuffer_->height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    backBuffer_->attach(GL_READ_FRAMEBUFFER);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window's row 0 is its bottom row; the back buffer's is its top row.
    const GLenum filter = (windowWidth == width && windowHeight == height) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width, height, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT, filter);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, renderFramebuffer_);
}

bool Device::readSurface(const Surface& surface, std::vector<std::uint32_t>& argb) const
{
    const int width = surface.width();
    const int height = surface.height();
    std::vector<unsigned char> rgba(std::size_t(width) * std::size_t(height) * 4);
    GLint previousDraw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    surface.attach(GL_READ_FRAMEBUFFER);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previousDraw));
    argb.resize(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = rgbaToArgb(&rgba[i * 4]);
    return true;
}

bool Device::readBackBuffer(std::vector<std::uint32_t>& argb) const
{
    if (!context_) {
        lastError_ = "No graphics device";
        return false;
    }
    return readSurface(*backBuffer_, argb);
}

bool Device::saveBackBuffer(const std::string& path, ImageFileFormat format) const
{
    std::vector<std::uint32_t> argb;
    if (!readBackBuffer(argb))
        return false;
    return writeImageFile(path, format, backBuffer_->width(), backBuffer_->height(), argb, lastError_);
}

bool Device::checkDepthFormat(int depthFormat, int adapterFormat, int renderTargetFormat) const
{
    if (!context_ || !isDisplayFormat(adapterFormat))
        return false;
    const FormatInfo* depth = findFormat(unsigned(depthFormat));
    const FormatInfo* target = findFormat(unsigned(renderTargetFormat));
    return depth && depth->depth && target && target->renderable && !target->depth;
}

} // namespace gfx
