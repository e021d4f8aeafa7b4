#include "sdl_audio_device.h"

#include <SDL.h>

#include "mixer.h"

namespace gloam {

namespace {

void mixCallback(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<Mixer*>(userdata);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  // SDL hands a byte buffer that it allocated for floats of this format.
  mixer->mix(reinterpret_cast<float*>(stream), frames);
}

SDL_AudioDeviceID openDevice(Mixer& mixer, std::string& error) {
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms: short enough for footsteps to land on time
  want.callback = mixCallback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) error = SDL_GetError();
  return device;
}

// SDL_AudioInit rather than SDL_InitSubSystem: the latter also counts SDL's event subsystem up,
// which the window's thread may be starting at the same moment. `driver` null: SDL's choice
// (SDL_AUDIODRIVER or the first that works).
bool initDriver(const char* driver, std::string& error) {
  if (SDL_AudioInit(driver) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer, std::string& notes, std::string& error) {
  SDL_AudioDeviceID device = initDriver(nullptr, error) ? openDevice(mixer, error) : 0;
  if (device == 0) {
    notes = "audio: no sound device (" + error + "); playing into SDL's dummy driver";
    // Restarting the audio part on the dummy driver, which plays into nothing at the real rate.
    if (!initDriver("dummy", error)) return nullptr;
    device = openDevice(mixer, error);
    if (device == 0) {
      SDL_AudioQuit();
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, driver ? driver : "unknown"));
}

void SdlAudioDevice::start() { SDL_PauseAudioDevice(device_, 0); }

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_AudioQuit();
}

}  // namespace gloam
