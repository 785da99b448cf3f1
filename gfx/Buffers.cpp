/*
 * Backs each buffer with a CPU vector and a GL buffer of the same size. lock hands out a pointer
 * into the vector, and changes reach the GPU only through upload, which unlock calls after a
 * writable lock and write calls after its copy. The GL context id taken at construction is checked
 * before the delete and before each upload, so a buffer that outlives its context changes only its
 * CPU copy. The create factories check the device and their arguments before the protected
 * constructors run.
 */
#include "gfx/Buffers.h"

#include "gfx/D3DConstants.h"
#include "gfx/GlContext.h"
#include "gfx/Serial.h"

#include <cstring>

namespace gfx {

GpuBuffer::GpuBuffer(std::size_t size, unsigned usage)
    : context_(liveContext()), serial_(nextSerial()), usage_(usage), contents_(size, 0)
{
    glGenBuffers(1, &name_);
    // Uploads go through the copy target so that they never disturb the bindings used for drawing.
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(size), contents_.data(),
                 (usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

GpuBuffer::~GpuBuffer()
{
    if (contextAlive(context_))
        glDeleteBuffers(1, &name_);
}

void* GpuBuffer::lock(std::size_t offset, std::size_t size, unsigned flags)
{
    // A second lock before unlock returns null. Testing offset first keeps size() - offset below
    // from wrapping around.
    if (locked_ || offset > contents_.size())
        return nullptr;
    if (size == 0)
        size = contents_.size() - offset;
    // For a 64-byte buffer, lock(48, 32) fails because 32 > 16, while lock(48, 0) locks the last
    // 16 bytes.
    if (size > contents_.size() - offset)
        return nullptr;
    locked_ = true;
    lockOffset_ = offset;
    lockSize_ = size;
    lockReadOnly_ = (flags & D3DLOCK_READONLY) != 0;
    return contents_.data() + offset;
}

void GpuBuffer::unlock()
{
    if (!locked_)
        return;
    locked_ = false;
    // A read-only lock uploads nothing, so bytes written through its pointer stay in the CPU copy
    // only.
    if (!lockReadOnly_)
        upload(lockOffset_, lockSize_);
}

bool GpuBuffer::write(std::size_t offset, const void* data, std::size_t size)
{
    if (locked_ || offset > contents_.size() || size > contents_.size() - offset)
        return false;
    std::memcpy(contents_.data() + offset, data, size);
    upload(offset, size);
    return true;
}

void GpuBuffer::upload(std::size_t offset, std::size_t size) const
{
    if (size == 0 || !contextAlive(context_))
        return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(offset), GLsizeiptr(size), contents_.data() + offset);
}

std::unique_ptr<VertexBuffer> VertexBuffer::create(std::size_t size, unsigned usage, unsigned fvf, std::string& error)
{
    if (!liveContext()) {
        error = "No graphics device for a vertex buffer";
        return nullptr;
    }
    if (size == 0) {
        error = "A vertex buffer needs a size";
        return nullptr;
    }
    return std::unique_ptr<VertexBuffer>(new VertexBuffer(size, usage, fvf));
}

std::unique_ptr<IndexBuffer> IndexBuffer::create(std::size_t size, unsigned usage, unsigned format, std::string& error)
{
    if (!liveContext()) {
        error = "No graphics device for an index buffer";
        return nullptr;
    }
    if (size == 0) {
        error = "An index buffer needs a size";
        return nullptr;
    }
    // Refusing every other format lets indexSize treat any format that is not 32-bit as 2 bytes.
    if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) {
        error = "Index format " + std::to_string(format) + " is neither 16 nor 32 bits";
        return nullptr;
    }
    return std::unique_ptr<IndexBuffer>(new IndexBuffer(size, usage, format));
}

int IndexBuffer::indexSize() const
{
    return format_ == D3DFMT_INDEX32 ? 4 : 2;
}

} // namespace gfx
