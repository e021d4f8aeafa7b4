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

}  // namespace

// Restarts SDL's audio part on the dummy driver, which plays into nothing at the real rate.
static bool initDummyDriver(std::string& error) {
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  bool ok;
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
    // Someone else holds the subsystem too: switch its driver without touching the count.
    ok = SDL_AudioInit("dummy") == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (!ok) error = SDL_GetError();
  return ok;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer, std::string& notes, std::string& error) {
  SDL_AudioDeviceID device = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    device = openDevice(mixer, error);
  else
    error = SDL_GetError();
  if (device == 0) {
    notes = "audio: no sound device (" + error + "); playing into SDL's dummy driver";
    if (!initDummyDriver(error)) return nullptr;
    device = openDevice(mixer, error);
    if (device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, driver ? driver : "unknown"));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace gloam
