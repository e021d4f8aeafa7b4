// Frame time of the development room at 1280x720 with every effect on (4x MSAA where the GL does
// it fast, FXAA, the screen filter, spot-light shadows), drawn through the SDL backend. Run under
// a virtual X server on Mesa's software renderer, e.g.
//   LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" bench_render
// Reports the median and the 99th percentile of the frame times besides the mean. The cases with
// a turning camera redraw the torch's shadow map every frame, as when the player looks around.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "gloam/app/engine.h"
#include "gloam/platform/display.h"
#include "gloam/platform/sdl_backend.h"
#include "gloam/render/render_module.h"
#include "gloam/render/render_service.h"
#include "gloam/scene/node3d.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

struct Setup {
  bool effects = true;
  float renderScale = 0.0f;   // 0: the renderer's automatic scale
  bool turning = false;       // the camera (and the torch it holds) turns a little every frame
  bool filterLeaves = false;  // the screen filter is hidden after the first frames, FXAA staying on
};

void frameTimes(benchmark::State& state, Setup setup) {
  testing::TreeFixture f(GLOAM_BENCH_ASSETS);
  registerRenderTypes(f.classes);
  auto backend = makeSdlBackend(WindowSettings{});
  std::string error;
  if (!backend->start(f.tree, error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  auto room = f.scenes.instance("Scenes/dev/render_room", error);
  if (!room) {
    state.SkipWithError(error.c_str());
    return;
  }
  Node* scene = f.tree.root().addChild(std::move(room));
  f.tree.service<Display>()->setVsync(false);
  f.tree.service<RenderService>()->setAntialiasing(setup.effects);
  if (setup.renderScale > 0.0f) f.tree.service<RenderService>()->setRenderScale(setup.renderScale);
  if (!setup.effects) setProperty(*scene->getNode("Filter"), "visible", false);
  auto* camera = scene->getNodeAs<Node3D>("Camera");
  int frame = 0;
  for (int i = 0; i < 5; ++i) {  // shaders compile and textures upload on the first frames
    f.step();
    backend->present(f.tree);
  }
  if (setup.filterLeaves) {
    // FXAA then needs a pass of its own: the first frame shows whether that costs a stutter.
    setProperty(*scene->getNode("Filter"), "visible", false);
    const auto start = std::chrono::steady_clock::now();
    f.step();
    backend->present(f.tree);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.counters["first_ms"] = took.count();
  }
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (setup.turning) camera->setRotation(Vec3(-8.0f, 10.0f * std::sin(0.05f * static_cast<float>(++frame)), 0.0f));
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

void BM_RenderRoomAllEffects(benchmark::State& state) { frameTimes(state, {true, 1.0f, false}); }
void BM_RenderRoomNoEffects(benchmark::State& state) { frameTimes(state, {false, 1.0f, false}); }
void BM_RenderRoomAllEffectsTurning(benchmark::State& state) { frameTimes(state, {true, 1.0f, true}); }
// The screen filter switched off in view: its first frame beside the median of the next.
void BM_RenderRoomFilterLeaves(benchmark::State& state) { frameTimes(state, {true, 0.0f, false, true}); }
// The 3D view at a share of the picture's width and height (in percent), scaled up; the UI stays
// at full size.
void BM_RenderRoomAllEffectsScaled(benchmark::State& state) {
  frameTimes(state, {true, static_cast<float>(state.range(0)) / 100.0f, true});
}
// What a player gets by default: the scale the renderer picks for the GL it finds.
void BM_RenderRoomAllEffectsAutomaticScale(benchmark::State& state) { frameTimes(state, {true, 0.0f, true}); }

#define GLOAM_FRAME_BENCHMARK(name) BENCHMARK(name)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond)
GLOAM_FRAME_BENCHMARK(BM_RenderRoomAllEffects);
GLOAM_FRAME_BENCHMARK(BM_RenderRoomNoEffects);
GLOAM_FRAME_BENCHMARK(BM_RenderRoomAllEffectsTurning);
GLOAM_FRAME_BENCHMARK(BM_RenderRoomFilterLeaves);
GLOAM_FRAME_BENCHMARK(BM_RenderRoomAllEffectsScaled)->Arg(50)->Arg(62)->Arg(75);
GLOAM_FRAME_BENCHMARK(BM_RenderRoomAllEffectsAutomaticScale);

}  // namespace
}  // namespace gloam
