#pragma once
// AudioStreamPlayer3D: a sound player placed in the world (radios, doors, the intruder's hum).
// It is heard from the tree's current camera: at `unitSize` metres it plays at its own volume,
// twice as far 6 dB quieter (inverse distance), never louder than `maxDb`, silent beyond
// `maxDistance`; a source to the camera's right sounds mostly in the right ear. With no current
// camera there is no one to hear it and it is silent. Otherwise as AudioStreamPlayer.
#include <memory>
#include <string>

#include "gloam/scene/node3d.h"
#include "gloam/scene/signal.h"

namespace gloam {

class PlayerVoice;

class AudioStreamPlayer3D : public Node3D {
  GLOAM_CLASS(AudioStreamPlayer3D, Node3D)

 public:
  AudioStreamPlayer3D();
  ~AudioStreamPlayer3D() override;

  const std::string& stream() const;
  bool setStream(std::string name);
  const std::string& bus() const;
  bool setBus(std::string name);
  /// The volume at `unitSize` metres, dB.
  float volumeDb() const;
  void setVolumeDb(float db);
  float pitchScale() const;
  void setPitchScale(float scale);
  bool autoplay() const;
  void setAutoplay(bool on);
  bool loop() const;
  void setLoop(bool on);

  float unitSize = 10.0f;    ///< metres (> 0)
  float maxDb = 3.0f;        ///< dB
  float maxDistance = 0.0f;  ///< metres; 0 for no limit

  void play(double fromPosition = 0.0);
  void stop();
  void seek(double position);
  bool playing() const;
  double getPlaybackPosition() const;
  double streamLength() const;

  Signal<> finished;

  void enterTree() override;
  void exitTree() override;

 private:
  std::unique_ptr<PlayerVoice> voice_;
};

}  // namespace gloam
