/*
 * Keeps the game's side of the audio: the bus and low-pass settings, the list of players and the
 * choice between an SDL device and the game's clock as the one that drives the mixer. Setters
 * store a value here and pass it to the mixer control, and the per-frame call flushes that control
 * once the players have synced. The device opens on a worker thread and a later frame adopts it,
 * so start-up does not wait for it.
 */
#include "gloam/audio/audio_server.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "bus_layout.h"
#include "gloam/core/console.h"
#include "gloam/core/files.h"
#include "mixer.h"
#include "mixer_control.h"
#include "player_voice.h"
#include "positional_gain.h"
#include "sdl_audio_device.h"

namespace gloam {

// The worker only fills in the result. Notes and error travel back with it, so that the console is
// written to by the thread that adopts the device.
struct PendingDevice {
  struct Opened {
    std::unique_ptr<SdlAudioDevice> device;
    std::string notes;
    std::string error;
  };
  std::future<Opened> opened;
};

namespace {
std::vector<int> parentsOf(const std::vector<BusSpec>& buses) {
  std::vector<int> parents;
  for (const BusSpec& bus : buses) parents.push_back(bus.parent);
  return parents;
}

// Without a root or a file text the default layout with its single master stays. A parse fault
// leaves that default too, because parse writes its output only on success, so the caller can rely
// on buses[0].
BusLayout readLayout(const std::filesystem::path& resourceRoot, std::string& error) {
  BusLayout layout;
  if (resourceRoot.empty()) return layout;
  const std::optional<std::string> text = files::readText(resourceRoot / BusLayout::kFile);
  if (text) BusLayout::parse(*text, BusLayout::kFile, layout, error);
  return layout;
}
}  // namespace

AudioServer::AudioServer(std::filesystem::path resourceRoot, Console& console, bool useDevice)
    : console_(console), streams_(resourceRoot), capture_(static_cast<std::size_t>(kDefaultCaptureSeconds * kMixRate)) {
  const BusLayout layout = readLayout(resourceRoot, busLayoutError_);
  for (const BusSpec& bus : layout.buses) buses_.push_back({bus.name, bus.parent});
  hasLowPass_ = layout.buses[0].lowPassCutoff > 0.0f;
  lowPassCutoff_ = lowPassOpenCutoff_ = layout.buses[0].lowPassCutoff;
  mixer_ = std::make_unique<Mixer>(parentsOf(layout.buses));
  control_ = std::make_unique<MixerControl>(*mixer_);
  for (int bus = 0; bus < busCount(); ++bus) sendBus(bus);
  sendLowPass();
  // Comes last because the worker is handed a reference to the mixer, which must exist by then.
  if (useDevice) startDevice();
}

AudioServer::~AudioServer() {
  // Waits even for a device that nobody will use: the worker still refers to the mixer, and
  // adopting moves the device to where the next line can destroy it.
  if (pending_) adoptDevice(true);
  device_.reset();  // the audio thread stops before the mixer goes (players have left: the tree's
                    // nodes exit before its services close)
}

void AudioServer::startDevice() {
  pending_ = std::make_unique<PendingDevice>();
  pending_->opened = std::async(std::launch::async, [&mixer = *mixer_] {
    PendingDevice::Opened result;
    result.device = SdlAudioDevice::open(mixer, result.notes, result.error);
    return result;
  });
}

// Without wait this only polls, so a frame never stalls on a slow driver; with it, get() blocks
// until the worker is done. The pending state is cleared on success and failure alike, so opening
// is tried once, and a failure leaves the output mode as it was.
void AudioServer::adoptDevice(bool wait) {
  using namespace std::chrono_literals;
  if (!wait && pending_->opened.wait_for(0s) != std::future_status::ready) return;
  PendingDevice::Opened result = pending_->opened.get();
  pending_.reset();
  if (!result.notes.empty()) console_.line(result.notes);
  if (!result.device) {
    console_.line("audio: cannot open any SDL audio device (" + result.error + "); mixing on the game's clock");
    return;
  }
  device_ = std::move(result.device);
  output_ = Output::Device;
  outputName_ = "sdl:" + device_->driver();
  // Started after the output mode has changed, so frame() no longer mixes on the clock once the
  // device drives the mixer.
  device_->start();
}

int AudioServer::busIndex(std::string_view name) const {
  const auto it = std::find_if(buses_.begin(), buses_.end(), [&](const BusState& bus) { return bus.name == name; });
  return it == buses_.end() ? -1 : static_cast<int>(it - buses_.begin());
}

std::string_view AudioServer::busName(int bus) const {
  return checkBus(bus, "busName") ? std::string_view(buses_[static_cast<std::size_t>(bus)].name) : std::string_view();
}

std::string AudioServer::busNameList() const {
  std::string list;
  for (const BusState& bus : buses_) list += (list.empty() ? "" : ", ") + bus.name;
  return list;
}

bool AudioServer::checkBus(int bus, std::string_view what) const {
  if (bus >= 0 && bus < busCount()) return true;
  console_.line("audio: " + std::string(what) + ": no bus " + std::to_string(bus));
  return false;
}

void AudioServer::setBusVolumeDb(int bus, float db) {
  // A NaN or infinite volume is dropped without a message and the previous one stays.
  if (!checkBus(bus, "setBusVolumeDb") || !std::isfinite(db)) return;
  buses_[static_cast<std::size_t>(bus)].volumeDb = db;
  sendBus(bus);
}

float AudioServer::busVolumeDb(int bus) const {
  return checkBus(bus, "busVolumeDb") ? buses_[static_cast<std::size_t>(bus)].volumeDb : 0.0f;
}

void AudioServer::setBusMute(int bus, bool mute) {
  if (!checkBus(bus, "setBusMute")) return;
  buses_[static_cast<std::size_t>(bus)].mute = mute;
  sendBus(bus);
}

bool AudioServer::isBusMute(int bus) const {
  return checkBus(bus, "isBusMute") && buses_[static_cast<std::size_t>(bus)].mute;
}

int AudioServer::busEffectCount(int bus) const {
  if (!checkBus(bus, "busEffectCount")) return 0;
  // The low-pass on the master is the one effect there is, so 0 is its only valid index.
  return bus == 0 && hasLowPass_ ? 1 : 0;
}

bool AudioServer::busEffectEnabled(int bus, int effect) const {
  // A bad bus is caught here as well: its effect count is 0, so effect 0 already fails the test.
  if (effect < 0 || effect >= busEffectCount(bus)) {
    console_.line("audio: busEffectEnabled: bus " + std::to_string(bus) + " has no effect " + std::to_string(effect));
    return false;
  }
  return lowPassEnabled_;
}

void AudioServer::setBusEffectEnabled(int bus, int effect, bool enabled) {
  if (effect < 0 || effect >= busEffectCount(bus)) {
    console_.line("audio: setBusEffectEnabled: bus " + std::to_string(bus) + " has no effect " +
                  std::to_string(effect));
    return;
  }
  lowPassEnabled_ = enabled;
  sendLowPass();
}

void AudioServer::setLowPassCutoff(float hz) {
  if (!std::isfinite(hz)) return;
  // Zero is a usable cutoff: LowPassFilter fades to silence below 1 Hz.
  lowPassCutoff_ = std::max(hz, 0.0f);
  sendLowPass();
}

void AudioServer::sendBus(int bus) {
  const BusState& state = buses_[static_cast<std::size_t>(bus)];
  control_->setBus(bus, dbToLinear(state.volumeDb), state.mute);
}

void AudioServer::sendLowPass() { control_->setLowPass(lowPassEnabled_, lowPassCutoff_); }

// The list does not own its voices. Each must be removed before it is destroyed, or the next frame
// follows a dangling pointer.
void AudioServer::add(PlayerVoice* player) { players_.push_back(player); }

void AudioServer::remove(const PlayerVoice* player) { std::erase(players_, player); }

void AudioServer::frame(double delta) {
  if (pending_) adoptDevice(false);
  // Syncing comes before the flush so that what the players change reaches the mixer in this
  // frame, ahead of any clocked mixing.
  for (PlayerVoice* player : players_) player->sync();
  control_->flush();
  if (output_ == Output::Clocked) mixOnClock(delta);
  // Listeners may add or free players, so the finished ones are gathered before any is told.
  std::vector<ObjectHandle> finished;
  // Runs parallel to the handles: the raw pointer at an index is used only while the handle there
  // still tests true, since an earlier listener may have freed that player and its voice.
  std::vector<PlayerVoice*> finishedVoices;
  for (PlayerVoice* player : players_) {
    if (!player->collect()) continue;
    finished.emplace_back(&player->owner());
    finishedVoices.push_back(player);
  }
  for (std::size_t i = 0; i < finished.size(); ++i)
    if (finished[i]) finishedVoices[i]->emitFinished();
}

void AudioServer::mixOnClock(double delta) {
  // The fraction of a frame is carried over so that the clock does not drift. At a rate of 48000,
  // a delta of 0.01671 s wants 802.08 frames: 802 are mixed and 0.08 joins the next call. A
  // negative delta counts as zero.
  const double wanted = std::max(delta, 0.0) * kMixRate + clockRemainder_;
  const auto frames = static_cast<std::size_t>(std::floor(wanted));
  clockRemainder_ = wanted - static_cast<double>(frames);
  if (frames == 0) return;
  if (!listening_) {
    mixer_->advance(static_cast<int>(frames));
    return;
  }
  clockBuffer_.resize(frames * 2);
  mixer_->mix(clockBuffer_.data(), static_cast<int>(frames));
  // Nobody reads the capture of a run whose device is on its way.
  if (!pending_) capture_.append(clockBuffer_);
}

}  // namespace gloam
