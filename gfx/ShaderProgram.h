#pragma once
// A linked GL program and the uniforms the device feeds every program it draws with: the alpha test
// (GL has none of its own) and the screen-to-clip mapping of pre-transformed vertices.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {

// Compiles one stage; 0 with the driver's log in `error` on failure.
GLuint compileShader(GLenum stage, const std::string& source, std::string& error);

struct DrawUniforms {
    int alphaFunction = 0; // a D3DCMP_* value, D3DCMP_ALWAYS when the alpha test is off
    float alphaReference = 0.0f;
    bool pretransformed = false;
    bool pointSprite = false; // points take their texture coordinates across the sprite
    float viewport[4] = {0, 0, 0, 0}; // x, y, width, height in pixels
};

class ShaderProgram {
public:
    // Links the two stages (which stay owned by the caller); null with the driver's log in `error`.
    static std::unique_ptr<ShaderProgram> link(GLuint vertexShader, GLuint fragmentShader, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint name() const { return name_; }
    std::uint64_t serial() const { return serial_; }
    GLint uniformLocation(const char* name) const { return glGetUniformLocation(name_, name); }
    // Whether the vertex stage writes gl_PointSize; otherwise points take the point-size state.
    bool writesPointSize() const { return writesPointSize_; }
    void setWritesPointSize(bool writes) { writesPointSize_ = writes; }

    // Uploads what changed since the last draw with this program; the program must be in use.
    void updateDrawUniforms(const DrawUniforms& values) const;

private:
    explicit ShaderProgram(GLuint name);

    std::uint64_t context_;
    GLuint name_;
    std::uint64_t serial_;
    GLint alphaFunctionLocation_;
    GLint alphaReferenceLocation_;
    GLint pretransformedLocation_;
    GLint viewportLocation_;
    GLint pointSpriteLocation_;
    bool writesPointSize_ = false;
    mutable DrawUniforms uploaded_;
    mutable bool uploadedOnce_ = false;
};

// GLSL shared by every program: the version line, the device-fed uniforms and their helpers. The
// text after it starts at line 1 for the driver's messages.
std::string shaderPrelude(GLenum stage);

} // namespace gfx
