// The cost of an empty frame at 640 x 480 on the headless device: clear, begin, end, present.
#include "HeadlessGl.h"

#include "gfx/D3DConstants.h"

#include <benchmark/benchmark.h>

namespace {

void idleFrame(benchmark::State& state)
{
    orval::test::HeadlessGl gl(640, 480);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    gfx::Device& device = gl.device();
    constexpr unsigned clearAll = gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER | gfx::D3DCLEAR_STENCIL;
    for (auto _ : state) {
        device.clear(clearAll, 0xff808080, 1.0f, 0);
        device.beginScene();
        device.endScene();
        device.present();
    }
}
BENCHMARK(idleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
