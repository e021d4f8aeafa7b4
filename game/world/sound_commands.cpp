/*
 * Adds script commands that check the low-pass filter on the master bus and save the game's mix to
 * a WAV file. Each handler returns true on success, or false with the reason in the error string.
 * A script calls capturesound first, lets the game run, then calls savesound, which refuses to
 * work unless the audio server is listening.
 */
#include "game/world/sound_commands.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gloam/app/engine.h"
#include "gloam/app/script_runner.h"
#include "gloam/audio/audio_server.h"

namespace pzq {
namespace {

using Args = std::vector<std::string>;

constexpr int kMasterBus = 0;
constexpr int kLowPassEffect = 0;

gloam::AudioServer* audioOf(gloam::Engine& engine, std::string& error) {
  auto* audio = engine.tree().service<gloam::AudioServer>();
  if (!audio) error = "the game has no sound";
  return audio;
}

bool readNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so both ends are checked: an empty text
  // fails the first test and 12x the second.
  return end != text.c_str() && *end == '\0';
}

bool expectLowPass(gloam::Engine& engine, const Args& a, std::string& e) {
  double hz = 0, tolerance = 0;
  if (a.size() != 3 || (a[0] != "on" && a[0] != "off") || !readNumber(a[1], hz) || !readNumber(a[2], tolerance))
    return e = "usage: expectlowpass on|off HZ TOLERANCE", false;
  gloam::AudioServer* audio = audioOf(engine, e);
  if (!audio) return false;
  const bool on = audio->busEffectEnabled(kMasterBus, kLowPassEffect);
  const double cutoff = audio->lowPassCutoff();
  // The cutoff has to match even when off is expected. For "on 500 10", a filter that is on at 495
  // Hz passes, since 5 is within 10.
  if (on == (a[0] == "on") && std::abs(cutoff - hz) <= tolerance) return true;
  e = std::string("the low-pass filter is ") + (on ? "on" : "off") + " at " + std::to_string(cutoff) + " Hz";
  return false;
}

bool captureSound(gloam::Engine& engine, const Args& a, std::string& e) {
  if (!a.empty()) return e = "usage: capturesound", false;
  gloam::AudioServer* audio = audioOf(engine, e);
  if (!audio) return false;
  audio->setListening(true);
  return true;
}

bool saveSound(gloam::Engine& engine, const Args& a, std::string& e) {
  if (a.size() != 1) return e = "usage: savesound FILE", false;
  gloam::AudioServer* audio = audioOf(engine, e);
  if (!audio) return false;
  if (!audio->listening()) return e = "nothing is mixed headless until 'capturesound'", false;
  const std::vector<float> frames = audio->capture().drain();
  if (frames.empty()) return e = "no sound was captured (a run with a sound device keeps none)", false;
  SF_INFO info{};
  info.samplerate = gloam::AudioServer::kMixRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(a[0].c_str(), SFM_WRITE, &info);
  // After a failed open there is no handle, and sf_strerror takes null to report that failure.
  if (!file) return e = "cannot write '" + a[0] + "': " + sf_strerror(nullptr), false;
  // Left and right samples alternate, and sf_writef_float counts pairs: 96000 floats make 48000
  // frames.
  const auto count = static_cast<sf_count_t>(frames.size() / 2);
  const bool written = sf_writef_float(file, frames.data(), count) == count;
  sf_close(file);
  if (!written) return e = "could not write all of '" + a[0] + "'", false;
  return true;
}

}  // namespace

void addSoundCommands(gloam::Engine& engine) {
  gloam::ScriptRunner& scripts = engine.scripts();
  // The handlers keep a reference to the engine, so they must not run once it is gone.
  scripts.addCommand("expectlowpass", [&engine](const Args& a, std::string& e) { return expectLowPass(engine, a, e); });
  scripts.addCommand("capturesound", [&engine](const Args& a, std::string& e) { return captureSound(engine, a, e); });
  scripts.addCommand("savesound", [&engine](const Args& a, std::string& e) { return saveSound(engine, a, e); });
}

}  // namespace pzq
