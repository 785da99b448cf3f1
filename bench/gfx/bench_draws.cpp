// Per-draw cost of effect draws: 10,000 draws of a 12-triangle cube per frame, each with a matrix set
// and a commit. `effectDraws` goes through gfx::Effect and gfx::Device; `rawGlDraws` issues only the
// GL calls that remain underneath (one matrix upload and one indexed draw), so the difference is the
// cost on our side and the raw figure is the driver's. Both end the frame with glFinish outside the
// timed region.
#include "HeadlessGl.h"

#include "gfx/D3DConstants.h"
#include "gfx/Effect.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kDrawsPerFrame = 10000;

const char* const kEffect = R"(
uniform mat4 matWorldViewProj;
#ifdef VERTEX
layout(location = 0) in vec3 inPos;
void vsMain() { gl_Position = matWorldViewProj * vec4(inPos, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 outColor;
void psMain() { outColor = vec4(1.0, 0.5, 0.0, 1.0); }
#endif
technique Main { pass P0 { VertexShader = vsMain; PixelShader = psMain; } }
)";

struct Scene {
    std::unique_ptr<gfx::Effect> effect;
    std::unique_ptr<gfx::VertexBuffer> vertices;
    std::unique_ptr<gfx::IndexBuffer> indices;
    std::vector<math::Matrix> placements;
};

bool buildScene(gfx::Device& device, Scene& scene, std::string& error)
{
    const std::array<float, 24> corners = {-1, -1, -1, 1, -1, -1, -1, 1, -1, 1, 1, -1,
                                           -1, -1, 1,  1, -1, 1,  -1, 1, 1,  1, 1, 1};
    const std::array<std::uint16_t, 36> faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    scene.effect = gfx::Effect::loadFromText(device, kEffect, "bench.fx", error);
    scene.vertices = gfx::VertexBuffer::create(sizeof corners, 0, gfx::D3DFVF_XYZ, error);
    scene.indices = gfx::IndexBuffer::create(sizeof faces, 0, gfx::D3DFMT_INDEX16, error);
    if (!scene.effect || !scene.vertices || !scene.indices)
        return false;
    scene.vertices->write(0, corners.data(), sizeof corners);
    scene.indices->write(0, faces.data(), sizeof faces);
    // Small cubes spread over the screen, so rasterising stays cheap next to submitting.
    for (int i = 0; i < kDrawsPerFrame; ++i) {
        const float x = float(i % 100) / 50.0f - 0.99f;
        const float y = float(i / 100) / 50.0f - 0.99f;
        scene.placements.push_back(math::matrixScaling(0.004f, 0.004f, 0.004f) * math::matrixTranslation(x, y, 0.5f));
    }
    device.setFvf(gfx::D3DFVF_XYZ);
    device.setStreamSource(0, scene.vertices.get(), 0, 12);
    device.setIndices(scene.indices.get());
    return true;
}

void effectDraws(benchmark::State& state)
{
    orval::test::HeadlessGl gl(640, 480);
    Scene scene;
    std::string error;
    if (!gl.ok() || !buildScene(gl.device(), scene, error)) {
        state.SkipWithError((gl.error() + error).c_str());
        return;
    }
    gfx::Device& device = gl.device();
    gfx::Effect& effect = *scene.effect;
    const gfx::EffectHandle worldViewProj = effect.parameterByName("matWorldViewProj");
    for (auto _ : state) {
        int passes = 0;
        effect.begin(passes);
        effect.beginPass(0);
        for (const math::Matrix& placement : scene.placements) {
            effect.setMatrix(worldViewProj, placement);
            effect.commitChanges();
            device.drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, 8, 0, 12);
        }
        effect.endPass();
        effect.end();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draws"] = benchmark::Counter(double(kDrawsPerFrame), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(effectDraws)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void rawGlDraws(benchmark::State& state)
{
    orval::test::HeadlessGl gl(640, 480);
    Scene scene;
    std::string error;
    if (!gl.ok() || !buildScene(gl.device(), scene, error)) {
        state.SkipWithError((gl.error() + error).c_str());
        return;
    }
    // Leave the device's program and vertex state in place, then issue only the raw calls.
    gfx::Device& device = gl.device();
    int passes = 0;
    scene.effect->begin(passes);
    scene.effect->beginPass(0);
    device.drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, 8, 0, 12);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint location = glGetUniformLocation(GLuint(program), "matWorldViewProj");
    for (auto _ : state) {
        for (const math::Matrix& placement : scene.placements) {
            glUniformMatrix4fv(location, 1, GL_FALSE, placement.data());
            glDrawElementsBaseVertex(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, 0);
        }
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    scene.effect->endPass();
    scene.effect->end();
    state.counters["draws"] = benchmark::Counter(double(kDrawsPerFrame), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(rawGlDraws)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
