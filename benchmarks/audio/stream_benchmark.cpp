// The game's long sounds (a radio station and the two ambiences) playing for a second of game
// time, decoded whole or streamed from their files: the memory their sounds hold and what a
// second of mixing costs.
#include <benchmark/benchmark.h>

#include <array>

#include "gloam/audio/audio_module.h"
#include "gloam/audio/audio_server.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/core/files.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

void BM_LongSoundsOneSecond(benchmark::State& state) {
  const bool streamed = state.range(0) != 0;
  testing::TreeFixture f(files::findResourceRoot());
  registerAudioTypes(f.classes);
  installAudio(f.tree, /*headless=*/true);
  AudioServer* audio = f.tree.service<AudioServer>();
  if (!audio) {
    state.SkipWithError("no audio service");
    return;
  }
  audio->setListening(true);  // the mixing is what this measures
  if (!streamed) audio->streams().setStreamAboveSeconds(1e9);
  constexpr std::array<const char*, 3> kSounds = {"Audio/radio_1.mp3", "Audio/ambientDrone.ogg",
                                                  "Audio/ambientHorror.ogg"};
  std::size_t heldBytes = 0;
  for (const char* sound : kSounds) {
    auto* player = f.add<AudioStreamPlayer>();
    if (!player->setStream(sound)) {
      state.SkipWithError("a long sound of the game did not load");
      return;
    }
    player->setLoop(true);
    player->play(12.5);  // a station is heard as if it had been on the air all along
    std::string error;
    heldBytes += audio->streams().load(sound, error)->samples.size() * sizeof(float);
  }
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) f.tree.iteration(1.0 / 60.0);
    audio->capture().clear();
  }
  state.counters["held_MB"] = static_cast<double>(heldBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LongSoundsOneSecond)->Arg(0)->Arg(1)->ArgName("streamed")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
