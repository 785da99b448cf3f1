/*
 * Wraps one GL samples-passed query object tied to the context that was live at construction.
 * Every call first checks that this context is still alive, and issueBegin, issueEnd and result
 * only take effect in that order.
 */
#include "gfx/OcclusionQuery.h"

#include "gfx/GlContext.h"

namespace gfx {

OcclusionQuery::OcclusionQuery() : context_(liveContext())
{
    if (context_)
        glGenQueries(1, &name_);
}

bool OcclusionQuery::alive() const
{
    return contextAlive(context_);
}

OcclusionQuery::~OcclusionQuery()
{
    if (!alive())
        return;
    // A query left open is ended before its object is deleted.
    if (active_)
        glEndQuery(GL_SAMPLES_PASSED);
    glDeleteQueries(1, &name_);
}

void OcclusionQuery::issueBegin()
{
    if (active_ || !alive())
        return;
    glBeginQuery(GL_SAMPLES_PASSED, name_);
    active_ = true;
}

void OcclusionQuery::issueEnd()
{
    if (!active_ || !alive())
        return;
    glEndQuery(GL_SAMPLES_PASSED);
    active_ = false;
    issued_ = true;
}

bool OcclusionQuery::result(std::uint32_t& samples, bool wait) const
{
    if (!issued_ || active_ || !alive())
        return false;
    // Polling checks availability first, while reading GL_QUERY_RESULT directly blocks until the
    // GPU has finished.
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
