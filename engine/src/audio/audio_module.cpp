#include "gloam/audio/audio_module.h"

#include <memory>

#include "gloam/audio/audio_server.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/core/class_registry.h"
#include "gloam/core/console.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

namespace {

// A scene file's sound player must name one of this engine's buses (or none, for the master).
void checkBusNames(SceneLibrary& scenes, const AudioServer& audio) {
  std::vector<std::string> names;
  for (int bus = 0; bus < audio.busCount(); ++bus) names.emplace_back(audio.busName(bus));
  auto check = [names, list = audio.busNameList()](const Variant& v, std::string& error) {
    const auto* name = v.getIf<std::string>();
    if (name && (name->empty() || std::find(names.begin(), names.end(), *name) != names.end())) return true;
    error = "no audio bus '" + (name ? *name : std::string("?")) + "' (buses: " + list + ")";
    return false;
  };
  for (const ClassInfo* player : {&AudioStreamPlayer::staticClassInfo(), &AudioStreamPlayer3D::staticClassInfo()})
    scenes.addPropertyCheck(*player->findProperty("bus"), check);
}

}  // namespace

void registerAudioTypes(ClassRegistry& classes) {
  classes.add<AudioStreamPlayer>();
  classes.add<AudioStreamPlayer3D>();
}

void installAudio(SceneTree& tree, bool headless) {
  auto audio = std::make_unique<AudioServer>(tree.scenes().resourceRoot(), tree.console(), !headless);
  // The game cannot sound right on the wrong buses: a faulty layout stops it at start-up.
  if (!audio->busLayoutError().empty()) {
    tree.console().line("audio: " + audio->busLayoutError());
    tree.quit(1);
  }
  checkBusNames(tree.scenes(), *audio);
  // Nobody hears a headless run: its plays move on without being mixed unless someone listens.
  if (headless) audio->setListening(false);
  tree.addService(std::move(audio));
}

}  // namespace gloam
