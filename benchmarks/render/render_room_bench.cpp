// Frame time of the development room at 1280x720 with every effect on (4x MSAA, FXAA, the screen
// filter, spot-light shadows), drawn through the SDL backend. Run under a virtual X server on
// Mesa's software renderer, e.g.
//   LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" bench_render
// Reports the median and the 99th percentile of the frame times besides the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "gloam/app/display.h"
#include "gloam/app/engine.h"
#include "gloam/platform/sdl_backend.h"
#include "gloam/render/render_module.h"
#include "gloam/render/render_service.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

void frameTimes(benchmark::State& state, bool effects, float renderScale) {
  testing::TreeFixture f(GLOAM_BENCH_ASSETS);
  registerRenderTypes(f.classes);
  EngineOptions options;
  auto backend = makeSdlBackend(options);
  std::string error;
  if (!backend->start(f.tree, error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  auto room = f.scenes.instance("Scenes/dev/render_room", &error);
  if (!room) {
    state.SkipWithError(error.c_str());
    return;
  }
  Node* scene = f.tree.root().addChild(std::move(room));
  f.tree.service<Display>()->setVsync(false);
  f.tree.service<RenderService>()->setAntialiasing(effects);
  f.tree.service<RenderService>()->setRenderScale(renderScale);
  if (!effects) setProperty(*scene->getNode("Filter"), "visible", false);
  for (int i = 0; i < 5; ++i) {  // shaders compile and textures upload on the first frames
    f.step();
    backend->present(f.tree);
  }
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    f.step();
    backend->present(f.tree);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    times.push_back(took.count() * 1000.0);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["fps_median"] = 1000.0 / times[times.size() / 2];
  backend->stop();
}

void BM_RenderRoomAllEffects(benchmark::State& state) { frameTimes(state, true, 1.0f); }
void BM_RenderRoomNoEffects(benchmark::State& state) { frameTimes(state, false, 1.0f); }
// The 3D view at half the picture's width and height, scaled up; the UI stays at full size.
void BM_RenderRoomAllEffectsHalfScale(benchmark::State& state) { frameTimes(state, true, 0.5f); }

BENCHMARK(BM_RenderRoomAllEffects)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRoomNoEffects)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRoomAllEffectsHalfScale)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
