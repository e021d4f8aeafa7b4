/*
 * Gives a node in 3D space a sound, forwarding playback and tree events to an owned voice as the
 * plain player does. What it adds is a callback that works out the left and right gain from the
 * node's position, the listening camera and the distance settings.
 */
#include "gloam/audio/audio_stream_player_3d.h"

#include "gloam/scene/camera3d.h"
#include "player_reflection.h"
#include "player_voice.h"

namespace gloam {

const ClassInfo& AudioStreamPlayer3D::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassBuilder<AudioStreamPlayer3D> builder("AudioStreamPlayer3D", &Node3D::staticClassInfo());
    // Adds the common player properties but does not build yet, since the 3D ones below go into
    // the same class description.
    describeSoundPlayer(builder);
    // Attenuation divides by the unit size.
    sound_data::readProperty(builder, "unitSize", Variant::Type::Float, &AudioStreamPlayer3D::unitSize,
                             &sound_data::readPositive, [](AudioStreamPlayer3D& p, float size) { p.unitSize = size; });
    // Zero is accepted here, unlike for the unit size; a negative distance is refused.
    sound_data::readProperty(builder, "maxDistance", Variant::Type::Float, &AudioStreamPlayer3D::maxDistance,
                             &sound_data::readNotNegative,
                             [](AudioStreamPlayer3D& p, float distance) { p.maxDistance = distance; });
    // A plain field without a range check, as a limit in decibels may well be negative.
    builder.field("maxDb", &AudioStreamPlayer3D::maxDb);
    return builder.build();
  }();
  return info;
}

AudioStreamPlayer3D::AudioStreamPlayer3D() : voice_(std::make_unique<PlayerVoice>(*this, finished)) {
  // Capturing this is sound because the node owns the voice that holds the callback. The callback
  // reads position, volume and distances anew on each call, so a change needs no notice to the
  // voice.
  voice_->setSpatializer([this](const Camera3D* listener) {
    // Without a camera there is no place to hear from, so both channels get zero gain.
    if (!listener) return StereoGain{0.0f, 0.0f};
    // The volume goes in with the distance settings, so the result already includes it.
    return positionalGain(globalPosition(), listener->globalTransform(),
                          {voice_->volumeDb, unitSize, maxDb, maxDistance});
  });
}
// Defined where PlayerVoice is complete, which the owning pointer needs to delete it.
AudioStreamPlayer3D::~AudioStreamPlayer3D() = default;

const std::string& AudioStreamPlayer3D::stream() const { return voice_->stream(); }
bool AudioStreamPlayer3D::setStream(std::string name) { return voice_->setStream(std::move(name)); }
const std::string& AudioStreamPlayer3D::bus() const { return voice_->bus(); }
bool AudioStreamPlayer3D::setBus(std::string name) { return voice_->setBus(std::move(name)); }
float AudioStreamPlayer3D::volumeDb() const { return voice_->volumeDb; }
void AudioStreamPlayer3D::setVolumeDb(float db) { voice_->volumeDb = db; }
float AudioStreamPlayer3D::pitchScale() const { return voice_->pitchScale(); }
void AudioStreamPlayer3D::setPitchScale(float scale) { voice_->setPitchScale(scale); }
bool AudioStreamPlayer3D::autoplay() const { return voice_->autoplay; }
void AudioStreamPlayer3D::setAutoplay(bool on) { voice_->autoplay = on; }
bool AudioStreamPlayer3D::loop() const { return voice_->loop; }
void AudioStreamPlayer3D::setLoop(bool on) { voice_->loop = on; }

void AudioStreamPlayer3D::play(double fromPosition) { voice_->play(fromPosition); }
void AudioStreamPlayer3D::stop() { voice_->stop(); }
void AudioStreamPlayer3D::seek(double position) { voice_->seek(position); }
bool AudioStreamPlayer3D::playing() const { return voice_->playing(); }
double AudioStreamPlayer3D::getPlaybackPosition() const { return voice_->position(); }
double AudioStreamPlayer3D::streamLength() const { return voice_->streamLength(); }

void AudioStreamPlayer3D::enterTree() { voice_->enterTree(); }
void AudioStreamPlayer3D::exitTree() { voice_->exitTree(); }

}  // namespace gloam
