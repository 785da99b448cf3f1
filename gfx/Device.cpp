/*
 * Implements the Device. create builds an OpenGL 3.3 core context on an SDL window, then an
 * offscreen back buffer with depth-stencil, three framebuffers, the fixed-function shaders, and a
 * vertex array and buffers for user-pointer draws. It then reads the capabilities and sets
 * Direct3D-style defaults. Every creation step that fails goes through fail, which records the
 * reason and calls release, so a failed create leaves no context behind. release deletes the GL
 * objects while the context is current and clears the cached binding state. present blits the back
 * buffer to the window upside down, swaps, and restores the render framebuffer and scissor state.
 */
#include "gfx/Device.h"

#include "gfx/D3DConstants.h"
#include "gfx/GlContext.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace gfx {
namespace {

std::string glString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // glGetString returns null on failure; that case yields an empty string.
    return text ? reinterpret_cast<const char*>(text) : "";
}

GLint glInteger(GLenum name)
{
    GLint value = 0;
    // GL leaves the value untouched on error, so a failed query returns 0.
    glGetIntegerv(name, &value);
    return value;
}

bool isDisplayFormat(int format)
{
    return format == int(D3DFMT_X8R8G8B8) || format == int(D3DFMT_R5G6B5) ||
           format == int(D3DFMT_X1R5G5B5) || format == int(D3DFMT_A2R10G10B10);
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
    // Creating an already created device first tears down the old context.
    release();
    if (!window)
        return fail("No window to create the graphics device on");
    // Both helpers call fail themselves, so lastError_ is already set.
    if (!createContext(window) || !createBackBuffer(backBufferWidth, backBufferHeight))
        return false;
    std::string error;
    if (!fixedFunction_.create(error))
        return fail("The built-in shaders do not compile: " + error);
    glGenVertexArrays(1, &vertexArray_);
    // A core profile cannot draw without a bound vertex array.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &userVertexBuffer_);
    glGenBuffers(1, &userIndexBuffer_);
    // Must run before setInitialState, which sizes the samplers and texture bindings from the
    // caps.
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
    // The context is stored before anything else can fail, so fail's call to release finds and
    // deletes it.
    window_ = window;
    context_ = context;
    setLiveContext(newContextId());
    if (SDL_GL_MakeCurrent(window, context) != 0)
        return fail(std::string("Could not make the OpenGL context current: ") + SDL_GetError());
    // Frames go out as soon as they are drawn, without waiting for the vertical retrace.
    SDL_GL_SetSwapInterval(0);
    // epoxy reports the version as major times ten plus minor, so 33 means 3.3.
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 is required; the driver offers " + glString(GL_VERSION));
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control"))
        return fail("The OpenGL driver lacks clip control (GL 4.5 or GL_ARB_clip_control): " + glString(GL_RENDERER));
    // Puts the framebuffer origin at the top and maps depth to 0..1, as on Direct3D.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    return true;
}

bool Device::createBackBuffer(int width, int height)
{
    std::string error;
    backBuffer_ = Surface::createRenderbuffer(width, height, D3DFMT_A8R8G8B8, error);
    // Depth-stencil is attempted only after the colour buffer succeeds. Testing backDepthStencil_
    // alone catches either failure, because it stays null in both cases.
    if (backBuffer_)
        backDepthStencil_ = Surface::createRenderbuffer(width, height, D3DFMT_D24S8, error);
    if (!backDepthStencil_)
        return fail("Could not create the back buffer: " + error);
    glGenFramebuffers(1, &renderFramebuffer_);
    glGenFramebuffers(1, &readFramebuffer_);
    glGenFramebuffers(1, &copyFramebuffer_);
    renderTarget_ = backBuffer_.get();
    depthStencil_ = backDepthStencil_.get();
    glBindFramebuffer(GL_FRAMEBUFFER, renderFramebuffer_);
    if (!attachRenderSurfaces())
        return fail("The back buffer is not complete: " + lastError_);
    return true;
}

void Device::fillCaps()
{
    caps_ = DeviceCaps{};
    // Capped at 16 samplers. The fixed-function stages are further limited to kTextureStages.
    caps_.maxTextureSamplers = std::min(glInteger(GL_MAX_TEXTURE_IMAGE_UNITS), 16);
    caps_.maxSimultaneousTextures = std::min(caps_.maxTextureSamplers, int(kTextureStages));
    caps_.numSimultaneousRenderTargets = std::min(glInteger(GL_MAX_DRAW_BUFFERS), 4);
    caps_.maxTextureWidth = glInteger(GL_MAX_TEXTURE_SIZE);
    caps_.maxTextureHeight = caps_.maxTextureWidth;
    caps_.maxCubeTextureSize = glInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps_.maxVolumeExtent = glInteger(GL_MAX_3D_TEXTURE_SIZE);
    // Anisotropic filtering is core from GL 4.6 and needs the extension before that. Without
    // either, maxAnisotropy keeps its DeviceCaps default.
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
    // Clockwise faces are in front, as on Direct3D; the cull mode then names the winding removed.
    glFrontFace(GL_CW);
    states_.reset();
    samplers_.create(caps_.maxTextureSamplers, caps_.maxAnisotropy);
    textures_.assign(std::size_t(caps_.maxTextureSamplers), TextureBinding{});
    resetStageStates();
    // GL measures point-sprite coordinates from its window origin, which holds the back buffer's top
    // row here; this puts (0, 0) at the sprite's top-left corner as on Direct3D.
    glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
    // Vertices without colours are white, as Direct3D's default diffuse colour.
    glVertexAttrib4f(6, 1.0f, 1.0f, 1.0f, 1.0f);
    setViewport({0, 0, backBuffer_->width(), backBuffer_->height(), 0.0f, 1.0f});
}

void Device::resetStageStates()
{
    for (unsigned stage = 0; stage < kTextureStages; ++stage) {
        auto& values = stageStates_[stage];
        values.fill(0);
        // Stage 0 modulates the texture with the current colour and takes the texture's alpha.
        // Later stages are disabled, which ends the stage cascade.
        values[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        values[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        values[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        values[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        values[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        values[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage reads the texture coordinate set with its own index.
        values[D3DTSS_TEXCOORDINDEX] = stage;
        textureTransforms_[stage] = math::matrixIdentity();
    }
}

void Device::release()
{
    // With no context there is nothing to free, which makes repeated calls harmless.
    if (!context_)
        return;
    // GL objects can only be deleted while their context is current.
    SDL_GL_MakeCurrent(window_, context_);
    fixedFunction_.release();
    samplers_.release();
    fvfDeclarations_.clear();
    backBuffer_.reset();
    backDepthStencil_.reset();
    renderTarget_ = depthStencil_ = nullptr;
    // GL ignores the name 0, so deleting objects that partial creation never made is harmless.
    const GLuint framebuffers[] = {renderFramebuffer_, readFramebuffer_, copyFramebuffer_};
    glDeleteFramebuffers(3, framebuffers);
    const GLuint buffers[] = {userVertexBuffer_, userIndexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray_);
    renderFramebuffer_ = readFramebuffer_ = copyFramebuffer_ = vertexArray_ = 0;
    userVertexBuffer_ = userIndexBuffer_ = 0;
    declaration_ = nullptr;
    effectProgram_ = nullptr;
    streams_ = {};
    indexBuffer_ = 0;
    // Cached serials and the program id are zeroed so nothing counts as bound in a later context.
    indexSerial_ = boundIndexSerial_ = currentProgram_ = 0;
    attributesCurrent_ = false;
    programPointSize_ = false;
    enabledLocations_ = 0;
    setLiveContext(0);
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
        // Unpacks 0xAARRGGBB. For example, 0x80FF0000 gives red 1, green 0, blue 0 and alpha
        // 128/255.
        glClearColor(float((argb >> 16) & 0xff) / 255.0f, float((argb >> 8) & 0xff) / 255.0f,
                     float(argb & 0xff) / 255.0f, float(argb >> 24) / 255.0f);
        // Write masks would limit glClear, so they are forced open here and restored from the
        // render states below.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if ((flags & D3DCLEAR_ZBUFFER) && depthStencil_) {
        mask |= GL_DEPTH_BUFFER_BIT;
        glClearDepth(z);
        glDepthMask(GL_TRUE);
    }
    // Stencil is cleared only when the depth surface's format has stencil bits.
    if ((flags & D3DCLEAR_STENCIL) && depthStencil_ && depthStencil_->formatInfo().stencil) {
        mask |= GL_STENCIL_BUFFER_BIT;
        glClearStencil(GLint(stencil));
        glStencilMask(0xff);
    }
    // Direct3D clears the viewport, whatever the write masks and the scissor test say.
    glEnable(GL_SCISSOR_TEST);
    // The scissor box is set to the viewport so the clear covers the viewport and nothing outside
    // it.
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glClear(mask);
    states_.applyWriteMasks();
    // Turns the scissor test back off unless the render state has it enabled.
    if (!states_.get(D3DRS_SCISSORTESTENABLE))
        glDisable(GL_SCISSOR_TEST);
}

void Device::beginScene()
{
    if (!context_)
        return;
    // present and copies change the draw binding, so each scene starts by rebinding the render
    // framebuffer.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, renderFramebuffer_);
}

void Device::endScene()
{
    if (!context_)
        return;
    glFlush();
}

void Device::finish()
{
    if (context_)
        glFinish();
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
    backBuffer_->attachAlone(GL_READ_FRAMEBUFFER);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The window's row 0 is its bottom row; the back buffer's is its top row.
    const GLenum filter = (windowWidth == width && windowHeight == height) ? GL_NEAREST : GL_LINEAR;
    // Swapping the destination's y bounds (windowHeight to 0) flips the image vertically.
    glBlitFramebuffer(0, 0, width, height, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT, filter);
    SDL_GL_SwapWindow(window_);
    // Rebinds the render framebuffer, since the blit bound the window's default framebuffer for
    // drawing.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, renderFramebuffer_);
    // The scissor test was disabled for the blit and is restored only if the render state asks for
    // it.
    if (states_.get(D3DRS_SCISSORTESTENABLE))
        glEnable(GL_SCISSOR_TEST);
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
    // writeImageFile reports its failure into lastError_, which is mutable so this const method
    // can set it.
    return writeImageFile(path, format, backBuffer_->width(), backBuffer_->height(), argb, lastError_);
}

bool Device::saveSurface(const Surface& surface, const std::string& path, ImageFileFormat format) const
{
    std::vector<std::uint32_t> argb;
    if (!readSurface(surface, argb))
        return false;
    return writeImageFile(path, format, surface.width(), surface.height(), argb, lastError_);
}

bool Device::checkDepthFormat(int depthFormat, int adapterFormat, int renderTargetFormat) const
{
    // Without a context, or with an adapter format that is not one of the four display formats,
    // the answer is false.
    if (!context_ || !isDisplayFormat(adapterFormat))
        return false;
    const FormatInfo* depth = findFormat(unsigned(depthFormat));
    const FormatInfo* target = findFormat(unsigned(renderTargetFormat));
    // Both formats must be known: the depth format must carry depth, and the target must be a
    // renderable colour format.
    return depth && depth->depth && target && target->renderable && !target->depth;
}

} // namespace gfx
