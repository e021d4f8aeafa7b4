// The core's hot paths: event emission, path lookup and stepping a large idle tree.
#include <benchmark/benchmark.h>

#include "gloam/scene/signal.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

void BM_EmitTo200Subscribers(benchmark::State& state) {
  // Declared before the signal, so the signal is destroyed first, while the objects its listeners
  // were connected with still exist.
  std::vector<std::unique_ptr<Object>> owners;
  Signal<std::string, int> event;
  int sum = 0;
  for (int i = 0; i < 200; ++i) {
    owners.push_back(std::make_unique<Object>());
    // With the key "Killer" and 1, each listener adds 1 + 6 = 7, so one emit adds 1400 to the sum.
    event.connect(owners.back().get(),
                  [&sum](const std::string& key, int n) { sum += n + static_cast<int>(key.size()); });
  }
  // Built once outside the loop, so the timing leaves out making the string.
  const std::string key = "Killer";
  for (auto _ : state) event.emit(key, 1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EmitTo200Subscribers);

/// 20,000 nodes: 20 areas of 10 blocks of 10 rooms of 10 props, one chain six deep.
void buildTown(Node& root) {
  for (int a = 0; a < 20; ++a) {
    Node* area = root.add<Node>("Area" + std::to_string(a));
    for (int b = 0; b < 10; ++b) {
      Node* block = area->add<Node>("Block" + std::to_string(b));
      for (int r = 0; r < 10; ++r) {
        Node* room = block->add<Node>("Room" + std::to_string(r));
        // Nine props and their room make ten nodes: 2,000 rooms give 20,000, with 200 blocks and
        // 20 areas on top.
        for (int p = 0; p < 9; ++p) room->add<Node>("Prop" + std::to_string(p));
      }
    }
  }
}

void BM_LookupSixStepPathIn20000Nodes(benchmark::State& state) {
  testing::TreeFixture f;
  Node* town = f.add<Node>("Town");
  buildTown(*town);
  // Each name down to Prop8 is the last added at its level; ".." then climbs back to Room9 before
  // Prop7.
  for (auto _ : state) benchmark::DoNotOptimize(town->getNode("Area19/Block9/Room9/Prop8/../Prop7"));
}
BENCHMARK(BM_LookupSixStepPathIn20000Nodes);

void BM_TickIdleTreeOf20000Nodes(benchmark::State& state) {
  testing::TreeFixture f;
  buildTown(*f.add<Node>("Town"));
  // The town is plain nodes with nothing attached here, so this times the tree's own cost per
  // frame.
  for (auto _ : state) f.tree.iteration(1.0 / 60.0);
}
BENCHMARK(BM_TickIdleTreeOf20000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam
