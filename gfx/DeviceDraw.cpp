// States, bindings and draw calls.
#include "gfx/Device.h"

#include "gfx/D3DConstants.h"
#include "gfx/GlEnums.h"

#include <algorithm>

namespace gfx {

// Fails without a context; otherwise the result is whatever states_.set reports for this state and
// value.
bool Device::setRenderState(unsigned state, std::uint32_t value)
{
    return context_ && states_.set(state, value);
}

// Same rule as render states: no context gives false, otherwise samplers_ decides.
bool Device::setSamplerState(unsigned sampler, unsigned type, std::uint32_t value)
{
    return context_ && samplers_.set(sampler, type, value);
}

// Stage states are only recorded here, with no GL call. fixedFunctionInputs reads stage 0 at draw
// time. An out-of-range stage or type returns false and changes nothing.
bool Device::setTextureStageState(unsigned stage, unsigned type, std::uint32_t value)
{
    if (!context_ || stage >= kTextureStages || type >= stageStates_[stage].size())
        return false;
    stageStates_[stage][type] = value;
    return true;
}

// Needs no context, and an out-of-range stage or type reads as 0 instead of failing.
std::uint32_t Device::textureStageState(unsigned stage, unsigned type) const
{
    return (stage < kTextureStages && type < stageStates_[stage].size()) ? stageStates_[stage][type] : 0;
}

// Only world, view, projection and the eight texture slots are kept, and any other slot is ignored
// without error. Nothing reaches GL here: the matrices are combined when a fixed-function draw
// gathers its inputs.
void Device::setTransform(unsigned slot, const math::Matrix& matrix)
{
    if (slot == D3DTS_WORLD)
        world_ = matrix;
    else if (slot == D3DTS_VIEW)
        view_ = matrix;
    else if (slot == D3DTS_PROJECTION)
        projection_ = matrix;
    else if (slot >= D3DTS_TEXTURE0 && slot <= D3DTS_TEXTURE7)
        textureTransforms_[slot - D3DTS_TEXTURE0] = matrix;
}

math::Matrix Device::transform(unsigned slot) const
{
    if (slot == D3DTS_WORLD)
        return world_;
    if (slot == D3DTS_VIEW)
        return view_;
    if (slot == D3DTS_PROJECTION)
        return projection_;
    if (slot >= D3DTS_TEXTURE0 && slot <= D3DTS_TEXTURE7)
        return textureTransforms_[slot - D3DTS_TEXTURE0];
    // Slots that are never stored read back as identity.
    return math::matrixIdentity();
}

void Device::setTexture(unsigned stage, const BaseTexture* texture)
{
    // Binding goes by texture serial, so setting the texture a stage already holds costs no GL
    // call. A null texture counts as serial 0.
    if (!context_ || stage >= textures_.size())
        return;
    TextureBinding& binding = textures_[stage];
    const std::uint64_t serial = texture ? texture->serial() : 0;
    if (binding.serial == serial)
        return;
    glActiveTexture(GL_TEXTURE0 + stage);
    if (texture) {
        glBindTexture(texture->target(), texture->name());
    } else if (binding.target) {
        glBindTexture(binding.target, 0);
    }
    binding = {serial, texture ? texture->target() : GLenum(0)};
}

void Device::setVertexDeclaration(const VertexDeclaration* declaration)
{
    // A new declaration only marks the attribute pointers stale; the next buffer draw rebinds
    // them.
    if (declaration == declaration_)
        return;
    declaration_ = declaration;
    attributesCurrent_ = false;
}

bool Device::setFvf(unsigned fvf)
{
    // A declaration is built once for each FVF code and kept in fvfDeclarations_, and later calls
    // with the same code reuse it. If building fails, lastError_ holds the reason and the current
    // declaration stays as it was.
    auto found = fvfDeclarations_.find(fvf);
    if (found == fvfDeclarations_.end()) {
        std::optional<VertexDeclaration> declaration = VertexDeclaration::fromFvf(fvf, lastError_);
        if (!declaration)
            return false;
        found = fvfDeclarations_.emplace(fvf, std::move(*declaration)).first;
    }
    setVertexDeclaration(&found->second);
    return true;
}

void Device::setStreamSource(unsigned stream, const VertexBuffer* buffer, unsigned offset, unsigned stride)
{
    if (stream >= kMaxVertexStreams)
        return;
    StreamBinding binding;
    if (buffer)
        binding = {buffer->name(), buffer->serial(), offset, stride};
    StreamBinding& current = streams_[stream];
    // Only a change of serial, offset or stride marks the attributes stale. Without a context the
    // binding is still recorded.
    if (current.serial == binding.serial && current.offset == offset && current.stride == stride)
        return;
    current = binding;
    attributesCurrent_ = false;
}

// Only records the buffer; the GL bind waits for drawIndexedPrimitive. With no index buffer the
// name is 0, so indexed buffer draws fail, and the index size falls back to 2.
void Device::setIndices(const IndexBuffer* indices)
{
    indexBuffer_ = indices ? indices->name() : 0;
    indexSerial_ = indices ? indices->serial() : 0;
    indexSize_ = indices ? indices->indexSize() : 2;
}

void Device::useProgram(const ShaderProgram& program)
{
    // The serial cache stays right only if every program change goes through this method.
    if (!context_ || currentProgram_ == program.serial())
        return;
    glUseProgram(program.name());
    currentProgram_ = program.serial();
}

// Needs a non-null declaration_, which prepareDraw checks before calling. Only stage 0's states
// and texture transform are passed on.
FixedFunctionInputs Device::fixedFunctionInputs() const
{
    FixedFunctionInputs inputs;
    // The product is world * view * projection, in that order.
    inputs.worldViewProjection = world_ * view_ * projection_;
    inputs.material = material_;
    const auto& stage = stageStates_[0];
    inputs.stage = {stage[D3DTSS_COLOROP],  stage[D3DTSS_COLORARG1],      stage[D3DTSS_COLORARG2],
                    stage[D3DTSS_ALPHAOP],  stage[D3DTSS_ALPHAARG1],      stage[D3DTSS_ALPHAARG2],
                    stage[D3DTSS_TEXCOORDINDEX], stage[D3DTSS_TEXTURETRANSFORMFLAGS]};
    inputs.textureMatrix = textureTransforms_[0];
    inputs.textured = !textures_.empty() && textures_[0].target == GL_TEXTURE_2D;
    inputs.vertexColour = declaration_->hasColour();
    inputs.pretransformed = declaration_->pretransformed();
    return inputs;
}

// Points take their size from the vertex stage when it writes one, else from the point-size state.
void Device::preparePoints(const ShaderProgram& program)
{
    // GL_PROGRAM_POINT_SIZE is switched only when the program's need differs from the last draw's.
    if (program.writesPointSize() != programPointSize_) {
        programPointSize_ = program.writesPointSize();
        if (programPointSize_)
            glEnable(GL_PROGRAM_POINT_SIZE);
        else
            glDisable(GL_PROGRAM_POINT_SIZE);
    }
    if (!programPointSize_) {
        const float size = bitsFloat(states_.get(D3DRS_POINTSIZE));
        const float smallest = bitsFloat(states_.get(D3DRS_POINTSIZE_MIN));
        const float largest = bitsFloat(states_.get(D3DRS_POINTSIZE_MAX));
        // The size is clamped into [min, max] and never below 1. Example: size 100, min 1, max 64
        // gives 64; size 0.5, min 0, max 64 gives 1.
        glPointSize(std::max(1.0f, std::min(std::max(size, smallest), largest)));
    }
}

bool Device::prepareDraw(unsigned primitiveType, bool userPointer)
{
    if (!context_ || !declaration_) {
        lastError_ = context_ ? "No vertex declaration for the draw" : "No graphics device";
        return false;
    }
    // An effect's program takes precedence; otherwise the fixed-function program for
    // pre-transformed or untransformed vertices is used.
    const ShaderProgram& program =
        effectProgram_ ? *effectProgram_ : fixedFunction_.program(declaration_->pretransformed());
    useProgram(program);
    DrawUniforms uniforms;
    // With alpha testing off, the comparison is ALWAYS. The reference keeps only its low 8 bits,
    // so it lies in 0..255.
    uniforms.alphaFunction = int(states_.get(D3DRS_ALPHATESTENABLE) ? states_.get(D3DRS_ALPHAFUNC) : D3DCMP_ALWAYS);
    uniforms.alphaReference = float(states_.get(D3DRS_ALPHAREF) & 0xff);
    uniforms.pretransformed = declaration_->pretransformed();
    const bool points = primitiveType == D3DPT_POINTLIST;
    uniforms.pointSprite = points && states_.get(D3DRS_POINTSPRITEENABLE) != 0;
    if (points)
        preparePoints(program);
    uniforms.viewport[0] = float(viewport_.x);
    uniforms.viewport[1] = float(viewport_.y);
    uniforms.viewport[2] = float(viewport_.width);
    uniforms.viewport[3] = float(viewport_.height);
    program.updateDrawUniforms(uniforms);
    if (!effectProgram_)
        fixedFunction_.upload(fixedFunctionInputs(), states_);
    // User-pointer draws bind their own single stream afterwards, so the buffer streams are bound
    // only for buffer draws, and only when stale.
    if (!userPointer && !attributesCurrent_) {
        bindAttributes(streams_.data(), kMaxVertexStreams);
        attributesCurrent_ = true;
    }
    return true;
}

void Device::bindAttributes(const StreamBinding* streams, unsigned streamCount)
{
    GLuint enabled = 0;
    for (const VertexAttribute& attribute : declaration_->attributes()) {
        // Attributes whose stream is out of range or has no buffer are skipped and end up
        // disabled.
        if (attribute.stream >= streamCount || !streams[attribute.stream].buffer)
            continue;
        const StreamBinding& stream = streams[attribute.stream];
        glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type, attribute.normalized,
                              GLsizei(stream.stride),
                              reinterpret_cast<const void*>(std::uintptr_t(stream.offset + attribute.offset)));
        enabled |= 1u << attribute.location;
    }
    // Only locations 0 to 15 are compared with the previous draw, and arrays are enabled or
    // disabled only where that differs.
    for (GLuint location = 0; location < 16; ++location) {
        const GLuint bit = 1u << location;
        if ((enabled & bit) && !(enabledLocations_ & bit))
            glEnableVertexAttribArray(location);
        else if (!(enabled & bit) && (enabledLocations_ & bit))
            glDisableVertexAttribArray(location);
    }
    enabledLocations_ = enabled;
}

bool Device::drawPrimitive(unsigned primitiveType, int startVertex, int primitiveCount)
{
    const int vertices = verticesForPrimitives(primitiveType, primitiveCount);
    // verticesForPrimitives returning 0 rejects the draw before any GL work is done.
    if (vertices == 0 || startVertex < 0 || !prepareDraw(primitiveType, false))
        return false;
    glDrawArrays(glPrimitive(primitiveType), startVertex, vertices);
    return true;
}

bool Device::drawIndexedPrimitive(unsigned primitiveType, int baseVertexIndex, int /*minIndex*/,
                                  int /*numVertices*/, int startIndex, int primitiveCount)
{
    const int indices = verticesForPrimitives(primitiveType, primitiveCount);
    if (indices == 0 || startIndex < 0 || !indexBuffer_ || !prepareDraw(primitiveType, false))
        return false;
    // The element buffer is bound only when the selected index buffer's serial differs from the
    // last one bound.
    if (boundIndexSerial_ != indexSerial_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        boundIndexSerial_ = indexSerial_;
    }
    const GLenum indexType = indexSize_ == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    glDrawElementsBaseVertex(glPrimitive(primitiveType), indices, indexType,
                             reinterpret_cast<const void*>(std::uintptr_t(startIndex) * std::uintptr_t(indexSize_)),
                             baseVertexIndex);
    return true;
}

bool Device::uploadUserVertices(unsigned primitiveType, const void* vertices, std::size_t size, unsigned stride)
{
    if (!vertices || stride == 0 || !prepareDraw(primitiveType, true))
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, userVertexBuffer_);
    // The data is copied into the one shared stream buffer on every call, starting at offset 0.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), vertices, GL_STREAM_DRAW);
    const StreamBinding stream{userVertexBuffer_, 0, 0, stride};
    bindAttributes(&stream, 1);
    // The stream bindings of the buffers are back in force at the next buffer draw.
    attributesCurrent_ = false;
    return true;
}

bool Device::drawPrimitiveUp(unsigned primitiveType, int primitiveCount, const void* vertices, unsigned stride)
{
    const int count = verticesForPrimitives(primitiveType, primitiveCount);
    // Example: a triangle list of 2 primitives is 6 vertices, which at stride 24 uploads 144
    // bytes.
    if (count == 0 || !uploadUserVertices(primitiveType, vertices, std::size_t(count) * stride, stride))
        return false;
    glDrawArrays(glPrimitive(primitiveType), 0, count);
    return true;
}

bool Device::drawIndexedPrimitiveUp(unsigned primitiveType, int minVertexIndex, int numVertices, int primitiveCount,
                                    const void* indices, unsigned indexFormat, const void* vertices, unsigned stride)
{
    const int count = verticesForPrimitives(primitiveType, primitiveCount);
    if (count == 0 || !indices || numVertices <= 0 || minVertexIndex < 0)
        return false;
    // Indices address vertices from the start of `vertices`, so the upload covers them all.
    const std::size_t vertexBytes = std::size_t(minVertexIndex + numVertices) * stride;
    if (!uploadUserVertices(primitiveType, vertices, vertexBytes, stride))
        return false;
    // Any format other than INDEX32 is read as 16-bit.
    const int indexSize = indexFormat == D3DFMT_INDEX32 ? 4 : 2;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, userIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(count) * indexSize, indices, GL_STREAM_DRAW);
    // The user index buffer now holds the element binding, so the next buffered indexed draw must
    // rebind its own buffer.
    boundIndexSerial_ = 0;
    glDrawElements(glPrimitive(primitiveType), count, indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    return true;
}

} // namespace gfx
