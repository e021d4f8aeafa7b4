// The cost of the UI's text: laying out and listing 2,000 Chinese characters in wrapping labels
// each frame, the same when the text changes every frame (the typewriter), and rasterising the
// glyphs the first time they are drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "gloam/core/class_registry.h"
#include "gloam/core/files.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/font.h"
#include "gloam/ui/label.h"
#include "gloam/ui/ui_module.h"
#include "gloam/ui/vbox_container.h"
#include "utf8.h"  // engine/src/ui

namespace gloam {
namespace {

constexpr int kLabels = 20;
constexpr int kCharactersPerLabel = 100;  // 2,000 in all

// Common ideographs from the start of the CJK block, with a full stop now and then.
std::string chineseText(int count, int seed) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const char32_t c = (i % 17 == 16) ? U'。' : static_cast<char32_t>(0x4E00 + (seed * count + i) % 3000);
    text += utf8::encode(c);
  }
  return text;
}

UiFonts& fonts() {
  static UiFonts loaded = [] {
    std::string error;
    const std::optional<FontChoice> choice = readFontChoice(files::findResourceRoot(), error);
    return choice ? loadFonts(*choice, error) : UiFonts{};
  }();
  return loaded;
}

struct TextScene {
  ClassRegistry classes;
  InputMap map;
  Input input{map};
  SceneLibrary scenes{classes, "."};
  SceneTree tree{map, input, scenes};
  UiService* ui = tree.addService(std::make_unique<UiService>(tree, fonts()));
  std::vector<Label*> labels;

  TextScene() {
    auto* column = static_cast<VBoxContainer*>(tree.root().addChild(std::make_unique<VBoxContainer>()));
    column->setSize({1200, 700});
    for (int i = 0; i < kLabels; ++i) {
      auto* label =
          static_cast<Label*>(column->addChild(std::make_unique<Label>("Text", chineseText(kCharactersPerLabel, i))));
      label->autowrap = true;
      label->fontSize = 20;
      labels.push_back(label);
    }
  }
};

void layoutAndList(benchmark::State& state) {
  TextScene scene;
  DrawList2D list;
  scene.ui->buildDrawList(list);  // glyphs rasterised once, outside the timing
  for (auto _ : state) {
    list.clear();
    scene.ui->updateLayout();
    scene.ui->buildDrawList(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(layoutAndList)->Unit(benchmark::kMicrosecond);

void layoutAndListChangingText(benchmark::State& state) {
  TextScene scene;
  DrawList2D list;
  scene.ui->buildDrawList(list);
  int frame = 0;
  for (auto _ : state) {
    // Every label's text changes, so every layout is done again as the dialogue's typing does.
    for (Label* label : scene.labels) label->text.back() = static_cast<char>(0x80 + (++frame & 0x3F));
    list.clear();
    scene.ui->updateLayout();
    scene.ui->buildDrawList(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
}
BENCHMARK(layoutAndListChangingText)->Unit(benchmark::kMicrosecond);

void firstRasterisation(benchmark::State& state) {
  const FontFile file = fonts().regular->file();
  const std::string text = chineseText(2000, 0);
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    auto font = Font::open(file, error);
    state.ResumeTiming();
    const TextLayout layout = layoutText(*font, text, {20, 1200, 0});
    for (const PlacedGlyph& g : layout.glyphs) benchmark::DoNotOptimize(font->glyphImage(g.codepoint, 20));
    state.counters["glyphs"] = static_cast<double>(font->rasterisedCount());
  }
}
BENCHMARK(firstRasterisation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
