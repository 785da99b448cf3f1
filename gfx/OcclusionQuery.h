#pragma once
// Counts the samples that pass the depth test between issueBegin and issueEnd.
#include <epoxy/gl.h>

#include <cstdint>

namespace gfx {

class OcclusionQuery {
public:
    // Without a device the query never has a result.
    OcclusionQuery();
    ~OcclusionQuery();
    OcclusionQuery(const OcclusionQuery&) = delete;
    OcclusionQuery& operator=(const OcclusionQuery&) = delete;

    void issueBegin();
    void issueEnd();
    // True with the count once the result is available (`wait` blocks until it is); false while
    // the GPU is still working or when nothing was issued.
    bool result(std::uint32_t& samples, bool wait) const;

private:
    bool alive() const;

    std::uint64_t context_;
    GLuint name_ = 0;
    bool active_ = false;
    bool issued_ = false;
};

} // namespace gfx
