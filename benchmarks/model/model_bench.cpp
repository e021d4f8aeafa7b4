// Import, instancing and static batching of a town-sized model: a grid of buildings (a box mesh
// each, eight materials, a collider on every fourth), first as plain nodes, then marked static.
// Counters: meshes drawn by an instance (a draw call per surface) and triangles. Last, the game's
// own town model, whose import makes the coarse lists of its far batches: their triangles beside
// the full ones.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "glb_builder.h"
#include "gloam/animation/animation_module.h"
#include "gloam/core/class_registry.h"
#include "gloam/core/files.h"
#include "gloam/model/model_import.h"
#include "gloam/model/model_module.h"
#include "gloam/model/static_batch.h"
#include "gloam/physics/physics_module.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/render_module.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_types.h"

namespace gloam {
namespace {

constexpr int kSide = 40;  // 1600 buildings over 400 m x 400 m

// Registers the types once, on the first call, and hands out the same constant registry
// afterwards. Being static, it outlives the scene libraries that the benchmarks build on it.
const ClassRegistry& classes() {
  static const ClassRegistry registry = [] {
    ClassRegistry c;
    registerSceneTypes(c);
    registerPhysicsTypes(c);
    registerAnimationTypes(c);
    registerRenderTypes(c);
    registerModelTypes(c);
    return c;
  }();
  return registry;
}

// Builds the model in memory as GLB bytes. The static mark goes on the one parent node, "Town",
// and the buildings hang under it, so a single flag switches the whole grid between the two cases.
std::vector<std::uint8_t> town(bool markStatic) {
  testing::GlbBuilder glb;
  for (int m = 0; m < 8; ++m)
    glb.addMaterial({{"pbrMetallicRoughness", {{"baseColorFactor", {0.1 * m, 0.5, 0.5, 1.0}}}}});
  const int street = glb.addNode({{"name", "Town"}, {"extras", {{"static", markStatic ? 1 : 0}}}});
  for (int i = 0; i < kSide * kSide; ++i) {
    // Each building gets a cube mesh of its own instead of sharing one. The remainder of i is the
    // column and the quotient the row, 10 m apart: building 41 stands at x 10, z 10 with material
    // 1.
    nlohmann::json node = {{"name", "Building" + std::to_string(i)},
                           {"mesh", glb.addCube(2.0f, i % 8)},
                           {"translation", {10.0 * (i % kSide), 0.0, 10.0 * (i / kSide)}}};
    if (i % 4 == 0) node["extras"] = {{"collider", "box"}};
    glb.addNode(node, street);
  }
  return glb.bytes();
}

// Walks the subtree depth first and adds to the totals without clearing them, so a caller that
// counts repeatedly must zero them itself. Nodes that are not mesh instances, or have no mesh, add
// nothing, but their children are still visited.
void countDrawn(const Node& node, std::size_t& surfaces, std::size_t& triangles) {
  if (auto* m = dynamic_cast<const MeshInstance3D*>(&node); m && m->mesh()) {
    surfaces += m->mesh()->surfaces.size();
    for (const auto& s : m->mesh()->surfaces) triangles += s.triangleCount();
  }
  for (const auto& c : node.children()) countDrawn(*c, surfaces, triangles);
}

// The bytes are made once before the loop, so building the GLB is not timed. The size of the input
// times the iterations gives the import's throughput.
void importTown(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = town(state.range(0) != 0);
  for (auto _ : state) {
    SceneLoad load = importModel(bytes, "Models/town.glb", "/nonexistent", classes());
    if (!load.ok()) state.SkipWithError(load.error.c_str());
    benchmark::DoNotOptimize(load.scene);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(importTown)->Arg(0)->Arg(1)->ArgName("static")->Unit(benchmark::kMillisecond);

// Imports once, then times only the instancing. Counting and destroying the tree happen while the
// clock is paused; without the explicit reset the tree would be destroyed at the end of the loop
// body, with the clock running.
void instanceTown(benchmark::State& state) {
  SceneLoad load = importModel(town(state.range(0) != 0), "Models/town.glb", "/nonexistent", classes());
  SceneLibrary library(classes(), "/nonexistent");
  std::size_t surfaces = 0;
  std::size_t triangles = 0;
  for (auto _ : state) {
    auto root = library.instance(*load.scene);
    state.PauseTiming();
    surfaces = triangles = 0;
    countDrawn(*root, surfaces, triangles);
    root.reset();
    state.ResumeTiming();
  }
  state.counters["surfaces"] = static_cast<double>(surfaces);
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(instanceTown)->Arg(0)->Arg(1)->ArgName("static")->Unit(benchmark::kMillisecond);

// Times merge() alone. The town is imported unmarked, so the merging is left to the node, and each
// iteration builds a new batch because the previous one has already been merged.
void mergeStaticBatchNode(benchmark::State& state) {
  SceneLoad load = importModel(town(false), "Models/town.glb", "/nonexistent", classes());
  SceneLibrary library(classes(), "/nonexistent");
  std::size_t surfaces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto batch = std::make_unique<StaticBatch>();
    batch->addChild(library.instance(*load.scene));
    state.ResumeTiming();
    batch->merge();
    state.PauseTiming();
    // Only there because countDrawn wants both totals; the surfaces left after the merge are what
    // is reported.
    std::size_t triangles = 0;
    surfaces = 0;
    countDrawn(*batch, surfaces, triangles);
    batch.reset();
    state.ResumeTiming();
  }
  state.counters["surfaces"] = static_cast<double>(surfaces);
}
BENCHMARK(mergeStaticBatchNode)->Unit(benchmark::kMillisecond);

void importGameTown(benchmark::State& state) {
  const auto bytes = files::readText(std::filesystem::path(GLOAM_BENCH_ASSETS) / "Models/town.glb");
  if (!bytes) {
    state.SkipWithError("no Models/town.glb in the assets");
    return;
  }
  const std::vector<std::uint8_t> data(bytes->begin(), bytes->end());
  // Declared outside the loop so that the last import can be instanced and counted once the timing
  // is over.
  SceneLoad load;
  for (auto _ : state) {
    load = importModel(data, "Models/town.glb", GLOAM_BENCH_ASSETS, classes());
    if (!load.ok()) state.SkipWithError(load.error.c_str());
  }
  if (!load.ok()) return;
  SceneLibrary library(classes(), GLOAM_BENCH_ASSETS);
  auto root = library.instance(*load.scene);
  std::size_t batches = 0, coarseBatches = 0, triangles = 0, farTriangles = 0;
  // Expects the import to have put a node named "StaticBatch" under the root, with nothing but
  // mesh instances as its children.
  for (const auto& child : root->getNode("StaticBatch")->children()) {
    const auto* batch = dynamic_cast<const MeshInstance3D*>(child.get());
    for (const MeshSurface& s : batch->mesh()->surfaces) {
      // A batch here means a surface, not a node: a child whose mesh has three surfaces adds
      // three.
      ++batches;
      coarseBatches += s.coarseLevels.empty() ? 0 : 1;
      triangles += s.triangleCount();
      // Level 1 is an index list, three entries to a triangle, hence the division.
      farTriangles += s.indicesAt(1).size() / 3;
    }
  }
  state.counters["batches"] = static_cast<double>(batches);
  state.counters["coarse_batches"] = static_cast<double>(coarseBatches);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["far_triangles"] = static_cast<double>(farTriangles);
}
BENCHMARK(importGameTown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
