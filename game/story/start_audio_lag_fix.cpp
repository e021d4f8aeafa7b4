/*
 * Steps through a list of sound files, which ready gathers from three folders and physicsProcess
 * plays one at a time. Only bare names are stored, so folderOf has to work the folder out again
 * before each play. After the last file the node frees itself.
 */
#include "game/story/start_audio_lag_fix.h"

#include "gloam/core/files.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& StartAudioLagFix::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<StartAudioLagFix>("startAudio_lagFix", &gloam::AudioStreamPlayer3D::staticClassInfo(), false)
          .field("frameStart", &StartAudioLagFix::frameStart)
          .field("audiofiles", &StartAudioLagFix::audiofiles)
          .field("i", &StartAudioLagFix::i)
          .build();
  return info;
}

StartAudioLagFix::StartAudioLagFix() { setPhysicsProcessing(true); }

// The Step test comes first and case counts, so a name holding both Step and car is sought in
// Audio/Steps/.
std::string StartAudioLagFix::folderOf(const std::string& file) {
  if (file.find("Step") != std::string::npos) return "Audio/Steps/";
  if (file.find("car") != std::string::npos) return "Audio/Car/";
  return "Audio/";
}

void StartAudioLagFix::ready() {
  audiofiles.clear();
  const auto& root = tree()->scenes().resourceRoot();
  for (const char* folder : {"Audio/", "Audio/Car/", "Audio/Steps/"})
    for (const std::string& file : gloam::files::listFolder(root / folder))
      if (file.find("import") == std::string::npos) audiofiles.push_back(file);
  i = 0;
  frameStart = 0;
}

void StartAudioLagFix::physicsProcess(double delta) {
  (void)delta;
  const auto drawn = static_cast<std::int64_t>(tree()->framesDrawn());
  // More than three drawn frames must pass: after a play at frame 100 the next comes at 104 or
  // later.
  if (drawn - frameStart <= 3) return;
  frameStart = drawn;
  if (audiofiles.empty()) return;
  const std::string& file = audiofiles[static_cast<std::size_t>(i)];
  setStream(folderOf(file) + file);
  play();
  ++i;
  if (i >= static_cast<int>(audiofiles.size())) queueFree();
}

}  // namespace pzq
