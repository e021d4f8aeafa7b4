/*
 * Turns a player's settings and play calls into mixer commands and reads the mixer's reports back
 * into the play state. play() takes a voice slot and keeps the serial and parameters of that
 * start; sync() then sends parameters only when they differ from the last ones sent, and collect()
 * ignores reports whose serial is not this play's. Settings made before enterTree() links the
 * server are stored, and the bus and sound are resolved on entering.
 */
#include "player_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gloam/audio/audio_server.h"
#include "gloam/core/console.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/node.h"
#include "mixer_control.h"
#include "stream_reader.h"

namespace gloam {

namespace {
constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 16.0f;
constexpr float kGainTolerance = 1e-4f;  // smaller gain changes are not worth a command
}  // namespace

PlayerVoice::PlayerVoice(Node& owner, Signal<>& finished) : owner_(owner), finished_(finished) {}

PlayerVoice::~PlayerVoice() {
  if (server_) exitTree();
}

bool PlayerVoice::setStream(std::string name) {
  std::string why;
  if (!StreamCache::checkName(name, why)) {
    report(why);
    return false;
  }
  stop();
  streamName_ = std::move(name);
  sound_.reset();
  return !server_ || loadSound();
}

bool PlayerVoice::loadSound() {
  if (streamName_.empty()) return true;
  std::string error;
  bool first = false;
  sound_ = server_->streams().load(streamName_, error, &first);
  if (sound_) return true;
  // Players sharing a broken file give one console line between them, since the cache flags only
  // the first failure.
  if (first) report(error);
  streamName_.clear();
  return false;
}

int PlayerVoice::busIndexOf(const std::string& name) const {
  if (name.empty()) return 0;
  const int index = server_->busIndex(name);
  if (index < 0) report("no audio bus '" + name + "' (buses: " + server_->busNameList() + ")");
  return index;
}

bool PlayerVoice::setBus(std::string name) {
  if (server_) {
    const int index = busIndexOf(name);
    if (index < 0) return false;
    busIndex_ = index;
  }
  busName_ = std::move(name);
  return true;
}

SceneTree* PlayerVoice::tree() const { return owner_.tree(); }

void PlayerVoice::setPitchScale(float scale) {
  // std::clamp would let a NaN through, so non-finite values are caught first.
  pitchScale_ = std::isfinite(scale) ? std::clamp(scale, kMinPitch, kMaxPitch) : 1.0f;
}

void PlayerVoice::play(double fromSeconds) {
  fromSeconds = std::max(fromSeconds, 0.0);
  // Outside the tree the request is only remembered: a later play() replaces its start time and
  // stop() cancels it.
  if (!owner_.isInsideTree()) {
    playOnEnter_ = true;
    enterFrom_ = fromSeconds;
    return;
  }
  if (!server_ || !sound_) return;
  // A looping start wraps into the sound: 7 s into a 2.5 s loop starts at 2 s.
  if (loop && sound_->length() > 0.0) fromSeconds = std::fmod(fromSeconds, sound_->length());
  // The file is opened before a voice is taken, so a failed open costs no slot and leaves a play
  // already sounding untouched.
  std::unique_ptr<StreamReader> reader;
  if (sound_->streamed()) {
    std::string error;
    reader = StreamReader::open(*sound_, fromSeconds * sound_->sampleRate, error);
    if (!reader) {
      report(error);
      return;
    }
  }
  // A restart or seek reuses the slot it holds, so it works even when every other voice is taken.
  if (slot_ < 0) slot_ = server_->control().acquireVoice();
  if (slot_ < 0) {
    report("all " + std::to_string(Mixer::kVoiceCapacity) + " voices are taken; '" + streamName_ + "' is not played");
    return;
  }
  sent_ = currentParams();
  serial_ = server_->control().start(slot_, sound_, fromSeconds, sent_, std::move(reader));
  playing_ = true;
  position_ = fromSeconds;
}

void PlayerVoice::stop() {
  playOnEnter_ = false;
  releaseSlot();
  playing_ = false;
  position_ = 0.0;
}

void PlayerVoice::releaseSlot() {
  // Only sounding players hold a voice, so a town full of quiet doors uses none.
  if (server_ && slot_ >= 0) server_->control().releaseVoice(slot_);
  slot_ = -1;
}

void PlayerVoice::seek(double seconds) {
  if (playing_) play(seconds);
}

void PlayerVoice::enterTree() {
  if (!server_.join(*this)) return;
  // An unknown bus gives -1, which becomes 0, the master.
  busIndex_ = std::max(busIndexOf(busName_), 0);
  if (!sound_) loadSound();
  if (playOnEnter_ || autoplay) play(playOnEnter_ ? enterFrom_ : 0.0);
  playOnEnter_ = false;
}

void PlayerVoice::exitTree() {
  // Must come before leave(): releaseSlot() can hand the voice back only while the server is
  // linked.
  stop();
  server_.leave(*this);
}

VoiceParams PlayerVoice::currentParams() const {
  VoiceParams params;
  if (spatializer_) {
    const StereoGain gain = spatializer_(owner_.tree() ? owner_.tree()->currentCamera() : nullptr);
    params.gainLeft = gain.left;
    params.gainRight = gain.right;
  } else {
    params.gainLeft = params.gainRight = dbToLinear(volumeDb);
  }
  params.pitch = pitchScale_;
  params.bus = busIndex_;
  params.loop = loop;
  params.paused = !owner_.canProcess();
  return params;
}

bool PlayerVoice::sameAsSent(const VoiceParams& params) const {
  // The comparison is with the last sent gains, not the last computed ones, so a slow fade still
  // gets through: steps of 0.00004 are held back twice and sent on the third, at 0.00012.
  return std::abs(params.gainLeft - sent_.gainLeft) <= kGainTolerance &&
         std::abs(params.gainRight - sent_.gainRight) <= kGainTolerance && params.pitch == sent_.pitch &&
         params.bus == sent_.bus && params.loop == sent_.loop && params.paused == sent_.paused;
}

void PlayerVoice::sync() {
  if (!playing_ || !server_) return;
  const VoiceParams params = currentParams();
  if (sameAsSent(params)) return;
  sent_ = params;
  server_->control().setParams(slot_, params);
}

bool PlayerVoice::collect() {
  if (!playing_ || !server_) return false;
  const VoiceReport report = server_->control().report(slot_);
  if (report.serial != serial_) return false;  // the mixer has not started this play yet
  if (report.ended) {
    releaseSlot();
    playing_ = false;
    position_ = 0.0;
    return true;
  }
  // Frames are counted at the sound's own rate: frame 22050 of a 44100 Hz sound is 0.5 s.
  position_ = static_cast<double>(report.frame) / sound_->sampleRate;
  return false;
}

void PlayerVoice::report(const std::string& message) const {
  const std::string line = "audio: " + owner_.path() + ": " + message;
  if (server_)
    server_->console().line(line);
  else if (owner_.tree())
    owner_.tree()->console().line(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace gloam
