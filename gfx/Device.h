#pragma once
// The graphics device: an OpenGL 3.3 core context on the engine's window that behaves as a
// Direct3D 9 device. It renders into an offscreen back buffer in Direct3D orientation (row 0 at the
// top, depth 0..1, clockwise faces in front), takes states, formats and flags as Direct3D numbers,
// and draws either through the current effect program or through its own fixed-function program.
// Failures are reported by return values; lastError() holds the reason.
#include "gfx/Buffers.h"
#include "gfx/Cursor.h"
#include "gfx/DeviceCaps.h"
#include "gfx/FixedFunction.h"
#include "gfx/ImageFile.h"
#include "gfx/RenderStates.h"
#include "gfx/SamplerStates.h"
#include "gfx/Surface.h"
#include "gfx/Texture.h"
#include "gfx/VertexDeclaration.h"

#include "math/Matrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;

namespace gfx {

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

// Pixel rectangle, right and bottom exclusive, row 0 at the top.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr unsigned kTextureStages = 8;

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Creates the context on `window` (made with SDL_WINDOW_OPENGL) and a back buffer of the given
    // size; the window shows the back buffer scaled to its own size at present.
    bool create(SDL_Window* window, int backBufferWidth, int backBufferHeight);
    // Idempotent. Textures, buffers and effects may outlive the context: they then do nothing.
    void release();
    bool isCreated() const { return context_ != nullptr; }

    // Frame calls; each does nothing without a context. Clear covers the viewport.
    void clear(unsigned flags, std::uint32_t argb, float z, unsigned stencil);
    void beginScene();
    void endScene();
    void present();
    // Waits until everything queued so far is drawn: for timing what a stage of the frame costs.
    void finish();

    bool saveBackBuffer(const std::string& path, ImageFileFormat format) const;
    // Row 0 is the top row; each pixel is 0xAARRGGBB.
    bool readBackBuffer(std::vector<std::uint32_t>& argb) const;
    // Any colour surface (a render target, a texture level), read or saved the same way.
    bool readSurface(const Surface& surface, std::vector<std::uint32_t>& argb) const;
    bool saveSurface(const Surface& surface, const std::string& path, ImageFileFormat format) const;

    const DeviceCaps& caps() const { return caps_; }
    // Whether `depthFormat` can serve as a depth-stencil surface for a display in `adapterFormat`
    // and a render target in `renderTargetFormat`. As on Direct3D 9, the adapter format must be a
    // display format (X8R8G8B8, R5G6B5, X1R5G5B5, A2R10G10B10).
    bool checkDepthFormat(int depthFormat, int adapterFormat, int renderTargetFormat) const;

    int backBufferWidth() const { return backBuffer_ ? backBuffer_->width() : 0; }
    int backBufferHeight() const { return backBuffer_ ? backBuffer_->height() : 0; }

    // --- states; a set returns false without a device or for a state number out of range ---
    bool setRenderState(unsigned state, std::uint32_t value);
    std::uint32_t renderState(unsigned state) const { return states_.get(state); }
    bool setSamplerState(unsigned sampler, unsigned type, std::uint32_t value);
    std::uint32_t samplerState(unsigned sampler, unsigned type) const { return samplers_.get(sampler, type); }
    bool setTextureStageState(unsigned stage, unsigned type, std::uint32_t value);
    std::uint32_t textureStageState(unsigned stage, unsigned type) const;
    // D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION or D3DTS_TEXTURE0..7.
    void setTransform(unsigned slot, const math::Matrix& matrix);
    math::Matrix transform(unsigned slot) const;
    void setMaterial(const Material& material) { material_ = material; }
    const Material& material() const { return material_; }
    void setViewport(const Viewport& viewport);
    const Viewport& viewport() const { return viewport_; }
    void setScissorRect(const Rect& rect);

    // --- resources bound for drawing (kept by the caller while bound) ---
    void setTexture(unsigned stage, const BaseTexture* texture);
    void setVertexDeclaration(const VertexDeclaration* declaration);
    // Selects the device's own declaration for an FVF code; false for an invalid code.
    bool setFvf(unsigned fvf);
    void setStreamSource(unsigned stream, const VertexBuffer* buffer, unsigned offset, unsigned stride);
    void setIndices(const IndexBuffer* indices);
    // The program of an effect pass, or null for the device's fixed-function program.
    void setProgram(const ShaderProgram* program) { effectProgram_ = program; }
    // Makes `program` GL's current program (effects call this before setting uniforms).
    void useProgram(const ShaderProgram& program);

    // --- draws; false without a context, declaration or buffers ---
    bool drawPrimitive(unsigned primitiveType, int startVertex, int primitiveCount);
    bool drawIndexedPrimitive(unsigned primitiveType, int baseVertexIndex, int minIndex, int numVertices,
                              int startIndex, int primitiveCount);
    bool drawPrimitiveUp(unsigned primitiveType, int primitiveCount, const void* vertices, unsigned stride);
    bool drawIndexedPrimitiveUp(unsigned primitiveType, int minVertexIndex, int numVertices, int primitiveCount,
                                const void* indices, unsigned indexFormat, const void* vertices, unsigned stride);

    // --- mouse cursor ---
    // The image is level 0 of `texture`; false for no texture or a hot spot outside it.
    bool setCursorProperties(int hotX, int hotY, const Texture* texture);
    // Returns whether the cursor was visible before.
    bool showCursor(bool visible);

    // --- render targets ---
    Surface* backBuffer() const { return backBuffer_.get(); }
    Surface* renderTarget() const { return renderTarget_; }
    Surface* depthStencilSurface() const { return depthStencil_; }
    // Makes `surface` render target 0 and resets the viewport to its size; false for a null or
    // depth surface.
    bool setRenderTarget(unsigned index, Surface* surface);
    // Null renders without depth and stencil.
    bool setDepthStencilSurface(Surface* surface);
    // Copies (and scales) between colour surfaces; null rectangles mean whole surfaces. The filter
    // is D3DTEXF_POINT or D3DTEXF_LINEAR.
    bool stretchRect(const Surface& source, const Rect* sourceRect, Surface& destination,
                     const Rect* destinationRect, unsigned filter);

    const std::string& lastError() const { return lastError_; }

private:
    struct StreamBinding {
        GLuint buffer = 0;
        std::uint64_t serial = 0;
        unsigned offset = 0;
        unsigned stride = 0;
    };
    struct TextureBinding {
        std::uint64_t serial = 0;
        GLenum target = 0;
    };

    bool fail(const std::string& message);
    bool createContext(SDL_Window* window);
    bool createBackBuffer(int width, int height);
    void fillCaps();
    void setInitialState();
    void resetStageStates();
    bool attachRenderSurfaces();

    bool prepareDraw(unsigned primitiveType, bool userPointer);
    void preparePoints(const ShaderProgram& program);
    void bindAttributes(const StreamBinding* streams, unsigned streamCount);
    FixedFunctionInputs fixedFunctionInputs() const;
    bool uploadUserVertices(unsigned primitiveType, const void* vertices, std::size_t size, unsigned stride);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    DeviceCaps caps_;
    mutable std::string lastError_;

    std::unique_ptr<Surface> backBuffer_;
    std::unique_ptr<Surface> backDepthStencil_;
    Surface* renderTarget_ = nullptr;
    Surface* depthStencil_ = nullptr;
    GLuint renderFramebuffer_ = 0; // holds the current render target and depth-stencil surface
    GLuint readFramebuffer_ = 0;   // source of read-backs and copies
    GLuint copyFramebuffer_ = 0;   // destination of copies
    GLuint vertexArray_ = 0;
    GLuint userVertexBuffer_ = 0;  // vertices and indices of the user-pointer draws
    GLuint userIndexBuffer_ = 0;

    RenderStates states_;
    SamplerStates samplers_;
    std::array<std::array<std::uint32_t, 33>, kTextureStages> stageStates_{};
    math::Matrix world_ = math::matrixIdentity();
    math::Matrix view_ = math::matrixIdentity();
    math::Matrix projection_ = math::matrixIdentity();
    std::array<math::Matrix, kTextureStages> textureTransforms_{};
    Material material_;
    Viewport viewport_;
    FixedFunction fixedFunction_;
    Cursor cursor_;

    std::vector<TextureBinding> textures_;
    const VertexDeclaration* declaration_ = nullptr;
    std::unordered_map<unsigned, VertexDeclaration> fvfDeclarations_;
    std::array<StreamBinding, kMaxVertexStreams> streams_{};
    GLuint indexBuffer_ = 0;
    std::uint64_t indexSerial_ = 0;
    int indexSize_ = 2;
    const ShaderProgram* effectProgram_ = nullptr;
    std::uint64_t currentProgram_ = 0;
    // What the vertex array holds, to skip rebinding between draws of the same mesh.
    bool attributesCurrent_ = false;
    bool programPointSize_ = false;
    GLuint enabledLocations_ = 0;
    std::uint64_t boundIndexSerial_ = 0;
};

} // namespace gfx
