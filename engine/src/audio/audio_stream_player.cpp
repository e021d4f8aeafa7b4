/*
 * Gives a scene node a sound without a position by forwarding its properties, playback calls and
 * tree entry and exit to a voice that it owns. The node keeps no playback state of its own in this
 * code.
 */
#include "gloam/audio/audio_stream_player.h"

#include "player_reflection.h"
#include "player_voice.h"

namespace gloam {

const ClassInfo& AudioStreamPlayer::staticClassInfo() {
  // Built on the first call and kept for the rest of the program, so references to it stay valid.
  // The shared helper describes the properties that the 3D player has as well.
  static const ClassInfo info = [] {
    ClassBuilder<AudioStreamPlayer> builder("AudioStreamPlayer", &Node::staticClassInfo());
    return describeSoundPlayer(builder).build();
  }();
  return info;
}

// The voice refers back to this node as its owner, so it must not outlive it; sole ownership here
// ensures that.
AudioStreamPlayer::AudioStreamPlayer() : voice_(std::make_unique<PlayerVoice>(*this, finished)) {}
// Defined here because deleting the voice needs the complete PlayerVoice type.
AudioStreamPlayer::~AudioStreamPlayer() = default;

const std::string& AudioStreamPlayer::stream() const { return voice_->stream(); }
bool AudioStreamPlayer::setStream(std::string name) { return voice_->setStream(std::move(name)); }
const std::string& AudioStreamPlayer::bus() const { return voice_->bus(); }
bool AudioStreamPlayer::setBus(std::string name) { return voice_->setBus(std::move(name)); }
float AudioStreamPlayer::volumeDb() const { return voice_->volumeDb; }
void AudioStreamPlayer::setVolumeDb(float db) { voice_->volumeDb = db; }
float AudioStreamPlayer::pitchScale() const { return voice_->pitchScale(); }
void AudioStreamPlayer::setPitchScale(float scale) { voice_->setPitchScale(scale); }
bool AudioStreamPlayer::autoplay() const { return voice_->autoplay; }
void AudioStreamPlayer::setAutoplay(bool on) { voice_->autoplay = on; }
bool AudioStreamPlayer::loop() const { return voice_->loop; }
void AudioStreamPlayer::setLoop(bool on) { voice_->loop = on; }

void AudioStreamPlayer::play(double fromPosition) { voice_->play(fromPosition); }
void AudioStreamPlayer::stop() { voice_->stop(); }
void AudioStreamPlayer::seek(double position) { voice_->seek(position); }
bool AudioStreamPlayer::playing() const { return voice_->playing(); }
double AudioStreamPlayer::getPlaybackPosition() const { return voice_->position(); }
double AudioStreamPlayer::streamLength() const { return voice_->streamLength(); }

void AudioStreamPlayer::enterTree() { voice_->enterTree(); }
void AudioStreamPlayer::exitTree() { voice_->exitTree(); }

}  // namespace gloam
