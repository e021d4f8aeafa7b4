// The story route through the real overworld at 1280x720 with default settings: the camera walks
// and drives from the kitchen down the hill road to the takeaway (the same number of frames for
// each segment, evenly spaced along it) while every frame is drawn
// through the SDL backend. Prints per segment the median and 99th percentile frame time, and the
// most draw calls and triangles of the main pass in any frame (surfaces in view, far batches by
// the coarse levels they draw, without the shadow passes); then the render development room's
// median on the same machine, and the ratios the world is held to (p99 / median per segment,
// median / room median). The median CPU time of a frame over all threads and on the main thread
// alone, and the lights a draw is shaded with on average, tell where the time goes and stay comparable on a busy
// machine, where the frame times do not. Last, the torch is switched on where the route ends: its first frame beside
// the median of the next shows whether switching it stutters. `--frames FILE` also writes every frame of the route
// (time, CPU, draws, triangles, lights a draw) to FILE, to tell the slow frames of a segment from the rest. Run under a
// virtual X server on Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/NAME/benchmarks/world/bench_world_route
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/core/scene_manager.h"
#include "game/game_types.h"
#include "gloam/app/engine.h"
#include "gloam/core/class_info.h"
#include "gloam/platform/display.h"
#include "gloam/render/mesh.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/render_service.h"
#include "gloam/render/visible_set.h"
#include "gloam/scene/node3d.h"

namespace {

using gloam::Vec3;

struct Segment {
  const char* name;
  std::vector<Vec3> points;  // eye positions the camera passes, looking ahead along them
};

constexpr int kFramesPerSegment = 150;

// The route of a first evening: kitchen, front door, the bay, the drive down, the town.
const std::vector<Segment> kRoute = {
    {"kitchen", {{-46.8f, 16.9f, 69.99f}, {-50.5f, 16.9f, 67.5f}, {-53.0f, 16.9f, 66.9f}, {-47.0f, 16.9f, 72.0f}}},
    {"front door", {{-45.0f, 16.9f, 73.4f}, {-40.5f, 16.9f, 73.4f}, {-34.0f, 16.8f, 72.0f}}},
    {"parking bay", {{-33.0f, 16.6f, 70.0f}, {-29.5f, 16.6f, 64.0f}, {-20.0f, 16.4f, 63.6f}}},
    {"hill road", {{-20.0f, 16.3f, 63.6f}, {18.2f, 16.3f, 55.9f}, {38.3f, 15.2f, 44.8f}, {38.6f, 13.5f, 26.6f}}},
    {"hillside", {{38.6f, 13.5f, 26.6f}, {-4.0f, 10.0f, 13.6f}, {-46.9f, 6.6f, 3.2f}, {-73.9f, 4.0f, -14.1f}}},
    {"town gate", {{-73.9f, 4.0f, -14.1f}, {-63.0f, 2.2f, -32.9f}, {-50.0f, 1.3f, -50.0f}, {-50.0f, 1.3f, -70.0f}}},
    {"street", {{-51.5f, 1.3f, -70.0f}, {-51.5f, 1.3f, -92.0f}, {-44.5f, 1.8f, -90.0f}}},
    {"phone booth", {{-44.5f, 1.8f, -88.0f}, {-44.5f, 1.8f, -73.0f}, {-48.0f, 1.8f, -72.0f}}},
    {"takeaway", {{-53.0f, 1.8f, -94.5f}, {-58.5f, 1.8f, -94.5f}, {-64.0f, 1.8f, -94.5f}, {-62.0f, 1.8f, -97.0f}}},
};

struct FrameStats {
  double ms;
  double cpuMs;      // all threads of the process, the software renderer's included
  double mainCpuMs;  // the main thread alone: what no number of cores shortens
  std::size_t draws;
  std::size_t triangles;
  std::size_t lightedDraws;  // draws times the lights each is shaded with
};

FrameStats countMainPass(gloam::SceneTree& tree) {
  // The view's own height, so that what the renderer leaves out for its size is not counted.
  const auto* render = tree.service<gloam::RenderService>();
  const float viewHeight = 720.0f * (render ? render->renderScale() : 1.0f);
  const gloam::VisibleSet set = gloam::collectVisible(tree, 1280.0f / 720.0f, viewHeight);
  FrameStats stats{0.0, 0.0, 0.0, 0, 0, 0};
  for (const auto& instance : set.instances) {
    if (!instance.inView || !instance.node->mesh()) continue;
    for (const auto& surface : instance.node->mesh()->surfaces) {
      ++stats.draws;
      stats.triangles += surface.indicesAt(instance.level).size() / 3;
      stats.lightedDraws += static_cast<std::size_t>(instance.lightCount);
    }
  }
  return stats;
}

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

double cpuNow(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double timedStep(gloam::Engine& engine, double* cpuMs = nullptr, double* mainCpuMs = nullptr) {
  const double cpuStart = cpuNow(CLOCK_PROCESS_CPUTIME_ID);
  const double mainStart = cpuNow(CLOCK_THREAD_CPUTIME_ID);
  const auto start = std::chrono::steady_clock::now();
  engine.step();
  if (cpuMs) *cpuMs = cpuNow(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  if (mainCpuMs) *mainCpuMs = cpuNow(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Changes the scene as the title's play button does; returns the milliseconds from the change
/// to the end of the first frame that shows the new scene (-1 when it did not load).
double changeTo(gloam::Engine& engine, const std::string& resource, const char* root) {
  auto* manager = dynamic_cast<pzq::SceneManager*>(engine.tree().root().getNode("SceneManager"));
  if (!manager) return -1.0;
  const auto start = std::chrono::steady_clock::now();
  manager->changeScene(resource);
  engine.step();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (int i = 0; i < 4; ++i) engine.step();  // the rest of the shaders and textures settle
  return engine.tree().root().getNode(std::string("SceneManager/") + root) ? ms : -1.0;
}

/// The process's peak resident memory in MB (VmHWM).
double peakMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0.0;
  char line[256];
  double kb = 0.0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
  std::fclose(status);
  return kb / 1024.0;
}

/// Moves the player's body (which carries the camera) along the segment, the eye looking ahead.
std::vector<FrameStats> runSegment(gloam::Engine& engine, gloam::Node3D& body, gloam::Node3D& eye,
                                   const Segment& segment) {
  std::vector<FrameStats> frames;
  float total = 0.0f;
  for (std::size_t i = 0; i + 1 < segment.points.size(); ++i)
    total += glm::length(segment.points[i + 1] - segment.points[i]);
  const float step = total / static_cast<float>(kFramesPerSegment);
  for (std::size_t i = 0; i + 1 < segment.points.size(); ++i) {
    const Vec3 a = segment.points[i], b = segment.points[i + 1];
    const Vec3 d = b - a;
    const float length = glm::length(d);
    const float yaw = std::atan2(-d.x, -d.z) * 57.2958f;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.2958f - 4.0f;
    for (float t = 0.0f; t < length; t += step) {
      body.setPosition(a + d * (t / length) - eye.position());
      body.setRotation(Vec3(0.0f, yaw, 0.0f));
      eye.setRotation(Vec3(pitch, 0.0f, 0.0f));
      FrameStats stats = countMainPass(engine.tree());
      stats.ms = timedStep(engine, &stats.cpuMs, &stats.mainCpuMs);
      frames.push_back(stats);
    }
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* frameLog = argc == 3 && std::string(argv[1]) == "--frames" ? std::fopen(argv[2], "w") : nullptr;
  if (frameLog) std::fprintf(frameLog, "segment frame ms cpu_ms main_cpu draws triangles lights/draw\n");
  ::setenv("GLOAM_ASSETS", GLOAM_BENCH_ASSETS, 0);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  gloam::EngineOptions options;
  options.windowTitle = "route benchmark";
  options.fixedFps = 60;
  gloam::Engine engine(options);
  pzq::registerGameTypes(engine.classes());
  std::string error;
  if (!engine.boot(pzq::gameAutoloads(), pzq::kMainScene, error)) {
    std::fprintf(stderr, "route benchmark: %s\n", error.c_str());
    return 1;
  }
  if (auto* display = engine.tree().service<gloam::Display>()) display->setVsync(false);

  // The yardstick: the render development room, still camera, the same window and settings.
  if (changeTo(engine, "Scenes/dev/render_room", "RenderRoom") < 0.0) {
    std::fprintf(stderr, "route benchmark: the render room did not load\n");
    return 1;
  }
  std::vector<double> room, roomCpu, roomMainCpu;
  for (int i = 0; i < kFramesPerSegment; ++i) {
    double cpu = 0.0, mainCpu = 0.0;
    room.push_back(timedStep(engine, &cpu, &mainCpu));
    roomCpu.push_back(cpu);
    roomMainCpu.push_back(mainCpu);
  }
  const double roomMedian = percentile(room, 0.5);

  // The debug start: no black screen and no hidden run-through of the opening (timed on its own
  // by the start-up benchmark), so every frame of the route shows the world.
  gloam::setProperty(*engine.tree().root().getNode("Global"), "Debug", gloam::Variant(true));
  const double loadMs = changeTo(engine, "Scenes/overworld", "Overworld");
  if (loadMs < 0.0) {
    std::fprintf(stderr, "route benchmark: the overworld did not load\n");
    return 1;
  }
  std::printf("overworld: %.0f ms from the scene change to its first frame\n", loadMs);
  auto* body = engine.tree().root().getNodeAs<gloam::Node3D>("SceneManager/Overworld/Player");
  auto* eye = body ? body->getNodeAs<gloam::Node3D>("HeadX") : nullptr;
  if (!eye) {
    std::fprintf(stderr, "route benchmark: no Player/HeadX in the overworld\n");
    return 1;
  }
  std::printf("%-12s %7s %9s %8s %7s %10s %9s %8s %7s %8s %11s\n", "segment", "frames", "median_ms", "p99_ms",
              "p99/med", "med/room", "max_draws", "max_tris", "cpu_ms", "main_cpu", "lights/draw");
  std::size_t worstDraws = 0;
  for (const Segment& segment : kRoute) {
    const std::vector<FrameStats> frames = runSegment(engine, *body, *eye, segment);
    std::vector<double> ms, cpu, mainCpu;
    std::size_t draws = 0, triangles = 0, allDraws = 0, lighted = 0;
    for (const FrameStats& f : frames) {
      ms.push_back(f.ms);
      cpu.push_back(f.cpuMs);
      mainCpu.push_back(f.mainCpuMs);
      allDraws += f.draws;
      lighted += f.lightedDraws;
      draws = std::max(draws, f.draws);
      triangles = std::max(triangles, f.triangles);
    }
    worstDraws = std::max(worstDraws, draws);
    for (std::size_t i = 0; frameLog && i < frames.size(); ++i) {
      const FrameStats& f = frames[i];
      std::fprintf(frameLog, "\"%s\" %zu %.2f %.1f %.1f %zu %zu %.2f\n", segment.name, i, f.ms, f.cpuMs, f.mainCpuMs,
                   f.draws, f.triangles,
                   f.draws ? static_cast<double>(f.lightedDraws) / static_cast<double>(f.draws) : 0.0);
    }
    const double median = percentile(ms, 0.5), p99 = percentile(ms, 0.99);
    std::printf("%-12s %7zu %9.2f %8.2f %7.2f %10.2f %9zu %8zu %7.1f %8.1f %11.2f\n", segment.name, frames.size(),
                median, p99, p99 / median, median / roomMedian, draws, triangles, percentile(cpu, 0.5),
                percentile(mainCpu, 0.5),
                allDraws ? static_cast<double>(lighted) / static_cast<double>(allDraws) : 0.0);
  }
  // The torch switched on where the route ends: its first frame shows whether switching costs a
  // stutter (shaders or the software renderer's code for them first used then).
  if (auto* torch = eye->getNodeAs<gloam::Node3D>("HeadY/Torch")) {
    torch->setVisible(true);
    const double first = timedStep(engine);
    std::vector<double> after;
    for (int i = 0; i < 30; ++i) after.push_back(timedStep(engine));
    std::printf("torch on: first frame %.2f ms, then median %.2f ms\n", first, percentile(after, 0.5));
  }
  std::printf(
      "render room median %.2f ms (cpu %.1f ms, main thread %.1f ms); most draw calls in any frame %zu; peak memory "
      "%.0f MB\n",
      roomMedian, percentile(roomCpu, 0.5), percentile(roomMainCpu, 0.5), worstDraws, peakMegabytes());
  if (frameLog) std::fclose(frameLog);
  return 0;
}
