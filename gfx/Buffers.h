#pragma once
// Vertex and index buffers. Each keeps a CPU copy of its contents, so locks hand out memory at once
// and reads never stall on the GPU; unlock uploads the locked range.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

class GpuBuffer {
public:
    ~GpuBuffer();
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    std::size_t size() const { return contents_.size(); }
    unsigned usage() const { return usage_; }
    GLuint name() const { return name_; }
    std::uint64_t serial() const { return serial_; }

    // Direct3D-style lock of [offset, offset + size); size 0 means to the end. Null when the range
    // lies outside the buffer. D3DLOCK_READONLY locks are not uploaded at unlock.
    void* lock(std::size_t offset, std::size_t size, unsigned flags);
    void unlock();
    bool write(std::size_t offset, const void* data, std::size_t size);
    const std::uint8_t* contents() const { return contents_.data(); }

protected:
    GpuBuffer(std::size_t size, unsigned usage);

private:
    void upload(std::size_t offset, std::size_t size) const;

    std::uint64_t context_;
    GLuint name_ = 0;
    std::uint64_t serial_;
    unsigned usage_;
    std::vector<std::uint8_t> contents_;
    std::size_t lockOffset_ = 0;
    std::size_t lockSize_ = 0;
    bool locked_ = false;
    bool lockReadOnly_ = false;
};

class VertexBuffer : public GpuBuffer {
public:
    // Null with `error` set for an empty size.
    static std::unique_ptr<VertexBuffer> create(std::size_t size, unsigned usage, unsigned fvf, std::string& error);
    unsigned fvf() const { return fvf_; }

private:
    VertexBuffer(std::size_t size, unsigned usage, unsigned fvf) : GpuBuffer(size, usage), fvf_(fvf) {}
    unsigned fvf_;
};

class IndexBuffer : public GpuBuffer {
public:
    // `format` is D3DFMT_INDEX16 or D3DFMT_INDEX32.
    static std::unique_ptr<IndexBuffer> create(std::size_t size, unsigned usage, unsigned format, std::string& error);
    unsigned format() const { return format_; }
    int indexSize() const;

private:
    IndexBuffer(std::size_t size, unsigned usage, unsigned format) : GpuBuffer(size, usage), format_(format) {}
    unsigned format_;
};

} // namespace gfx
