#include "gfx/OcclusionQuery.h"

namespace gfx {

OcclusionQuery::OcclusionQuery()
{
    glGenQueries(1, &name_);
}

OcclusionQuery::~OcclusionQuery()
{
    if (active_)
        glEndQuery(GL_SAMPLES_PASSED);
    glDeleteQueries(1, &name_);
}

void OcclusionQuery::issueBegin()
{
    if (active_)
        return;
    glBeginQuery(GL_SAMPLES_PASSED, name_);
    active_ = true;
}

void OcclusionQuery::issueEnd()
{
    if (!active_)
        return;
    glEndQuery(GL_SAMPLES_PASSED);
    active_ = false;
    issued_ = true;
}

bool OcclusionQuery::result(std::uint32_t& samples, bool wait) const
{
    if (!issued_ || active_)
        return false;
    if (!wait) {
        GLuint available = GL_FALSE;
        glGetQueryObjectuiv(name_, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available)
            return false;
    }
    GLuint count = 0;
    glGetQueryObjectuiv(name_, GL_QUERY_RESULT, &count);
    samples = count;
    return true;
}

} // namespace gfx
