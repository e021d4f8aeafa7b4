#include "gloam/audio/audio_module.h"

#include <memory>

#include "gloam/audio/audio_server.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/core/class_registry.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

void registerAudioTypes(ClassRegistry& classes) {
  classes.add<AudioStreamPlayer>();
  classes.add<AudioStreamPlayer3D>();
}

void installAudio(SceneTree& tree, bool headless) {
  tree.addService(std::make_unique<AudioServer>(tree.scenes().resourceRoot(), tree.console(), !headless));
}

}  // namespace gloam
