#include "mixer.h"

#include <algorithm>
#include <cmath>

#include "gloam/audio/audio_stream.h"
#include "stream_reader.h"

namespace gloam {

namespace {

constexpr int kFrameBits = 39;
constexpr std::uint64_t kFrameMask = (std::uint64_t{1} << kFrameBits) - 1;

std::uint64_t packReport(std::uint32_t serial, bool ended, double position) {
  const auto frame = static_cast<std::uint64_t>(std::max(position, 0.0)) & kFrameMask;
  return (std::uint64_t{serial} << (kFrameBits + 1)) | (std::uint64_t{ended} << kFrameBits) | frame;
}

// Cubic Hermite (Catmull-Rom) through four neighbouring samples, t in [0, 1) between x0 and x1.
inline float hermite(float xm1, float x0, float x1, float x2, float t) {
  const float c1 = 0.5f * (x1 - xm1);
  const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

// One voice's pass over a block: reads the stream at `position` (stream frames), advancing by
// `step` per output frame, and adds gain-scaled samples to the bus. Returns false when a
// non-looping stream ran out.
template <int Channels>
struct VoiceRender {
  const float* data;
  std::int64_t frames;
  bool loop;

  float at(std::int64_t frame, int channel) const {
    if (loop) {
      frame %= frames;
      if (frame < 0) frame += frames;
    } else if (frame < 0) {
      frame = 0;
    } else if (frame >= frames) {
      return 0.0f;  // the silence after the end, so the last samples fade out smoothly
    }
    return data[frame * Channels + channel];
  }

  float sample(std::int64_t i, float t, int channel) const {
    if (i >= 1 && i + 2 < frames) {
      const float* p = data + (i - 1) * Channels + channel;
      return hermite(p[0], p[Channels], p[2 * Channels], p[3 * Channels], t);
    }
    return hermite(at(i - 1, channel), at(i, channel), at(i + 1, channel), at(i + 2, channel), t);
  }

  bool run(double& position, double step, float& gainLeft, float& gainRight, float dLeft, float dRight, float* left,
           float* right, int count) const {
    const double length = static_cast<double>(frames);
    const bool exact = step == 1.0 && position == std::floor(position);
    for (int f = 0; f < count; ++f) {
      if (position >= length) {
        if (!loop) return false;
        position = std::fmod(position, length);
      }
      gainLeft += dLeft;
      gainRight += dRight;
      const auto i = static_cast<std::int64_t>(position);
      float l;
      float r;
      if (exact) {
        l = data[i * Channels];
        r = Channels == 2 ? data[i * Channels + 1] : l;
      } else {
        const auto t = static_cast<float>(position - static_cast<double>(i));
        l = sample(i, t, 0);
        r = Channels == 2 ? sample(i, t, 1) : l;
      }
      left[f] += gainLeft * l;
      right[f] += gainRight * r;
      position += step;
    }
    return true;
  }
};

}  // namespace

Mixer::Mixer(std::vector<int> busParents) {
  buses_.resize(busParents.size());
  for (std::size_t b = 0; b < busParents.size(); ++b) buses_[b].parent = busParents[b];
}

VoiceReport Mixer::report(int slot) const {
  const std::uint64_t packed = reports_[static_cast<std::size_t>(slot)].load(std::memory_order_acquire);
  return {static_cast<std::uint32_t>(packed >> (kFrameBits + 1)), ((packed >> kFrameBits) & 1) != 0,
          packed & kFrameMask};
}

void Mixer::mix(float* out, int frames) { run(out, frames); }

void Mixer::advance(int frames) { run(nullptr, frames); }

void Mixer::run(float* out, int frames) {
  runCommands();
  // Slots above the highest in use now hold plays that ended in an earlier call, whose last
  // reports stand.
  const std::size_t reported = slotsInUse_;
  for (int done = 0; done < frames;) {
    const int count = std::min(kBlockFrames, frames - done);
    mixBlock(out ? out + static_cast<std::ptrdiff_t>(done) * 2 : nullptr, count);
    done += count;
  }
  publishReports(reported);
  framesMixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
  // Only now is every stream that an earlier command dropped out of use.
  commandsDone_.store(commandsRead_, std::memory_order_release);
}

void Mixer::runCommands() {
  while (auto command = queue_.pop()) {
    apply(*command);
    ++commandsRead_;
  }
}

void Mixer::apply(const MixerCommand& command) {
  switch (command.kind) {
    case MixerCommand::Kind::Start:
      start(command);
      break;
    case MixerCommand::Kind::Stop: {
      Voice& voice = voices_[static_cast<std::size_t>(command.slot)];
      if (voice.active) voice.stopping = true;
      break;
    }
    case MixerCommand::Kind::SetParams: {
      Voice& voice = voices_[static_cast<std::size_t>(command.slot)];
      voice.params = command.params;
      voice.params.bus = std::clamp(voice.params.bus, 0, static_cast<int>(buses_.size()) - 1);
      break;
    }
    case MixerCommand::Kind::SetBus: {
      Bus& bus = buses_[static_cast<std::size_t>(command.slot)];
      bus.gain = command.gain;
      bus.mute = command.flag;
      break;
    }
    case MixerCommand::Kind::SetLowPass:
      lowPassEnabled_ = command.flag;
      lowPass_.setCutoff(command.cutoff, kRate);
      break;
  }
}

void Mixer::start(const MixerCommand& command) {
  Voice& voice = voices_[static_cast<std::size_t>(command.slot)];
  voice = Voice{};
  voice.stream = command.stream;
  voice.reader = command.reader;
  voice.params = command.params;
  voice.params.bus = std::clamp(voice.params.bus, 0, static_cast<int>(buses_.size()) - 1);
  voice.gainLeft = voice.params.paused ? 0.0f : voice.params.gainLeft;  // started in a paused tree
  voice.gainRight = voice.params.paused ? 0.0f : voice.params.gainRight;
  voice.serial = command.serial;
  voice.position = std::max(command.from, 0.0) * command.stream->sampleRate;
  voice.active = true;
  slotsInUse_ = std::max(slotsInUse_, static_cast<std::size_t>(command.slot) + 1);
}

void Mixer::beginSounding(Bus& bus, int frames) {
  if (bus.sounding) return;
  std::fill_n(bus.left.begin(), frames, 0.0f);
  std::fill_n(bus.right.begin(), frames, 0.0f);
  bus.sounding = true;
}

void Mixer::mixBlock(float* out, int frames) {
  // Buses are cleared only when a sound reaches them: most of the time most of them are silent.
  for (Bus& bus : buses_) bus.sounding = false;
  for (std::size_t slot = 0; slot < slotsInUse_; ++slot) {
    Voice& voice = voices_[slot];
    // A voice being paused still plays the block that fades it out, so pausing never clicks. A
    // stopped one always plays its last block, which lets go of its stream and reader: once the
    // stop is done, the main loop frees them.
    const bool silent = voice.gainLeft == 0.0f && voice.gainRight == 0.0f;
    if (voice.active && (!voice.params.paused || !silent || voice.stopping)) renderVoice(voice, frames, out != nullptr);
  }
  while (slotsInUse_ > 0 && !voices_[slotsInUse_ - 1].active) --slotsInUse_;
  if (out) {
    finishBuses(frames);
    writeOutput(out, frames);
    return;
  }
  // Unheard, every bus is as silent as one nothing reached, and the filter has nothing to ring.
  for (Bus& bus : buses_) bus.currentGain = bus.mute ? 0.0f : bus.gain;
  lowPass_.reset();
  lowPassMix_ = lowPassEnabled_ ? 1.0f : 0.0f;
}

void Mixer::renderVoice(Voice& voice, int frames, bool heard) {
  const AudioStream& stream = *voice.stream;
  Bus& bus = buses_[static_cast<std::size_t>(voice.params.bus)];
  const bool fadingOut = voice.stopping || voice.params.paused;
  const float targetLeft = fadingOut ? 0.0f : voice.params.gainLeft;
  const float targetRight = fadingOut ? 0.0f : voice.params.gainRight;
  const float dLeft = (targetLeft - voice.gainLeft) / static_cast<float>(frames);
  const float dRight = (targetRight - voice.gainRight) / static_cast<float>(frames);
  const double step = static_cast<double>(voice.params.pitch) * stream.sampleRate / kRate;
  const bool inaudible = voice.gainLeft == 0.0f && voice.gainRight == 0.0f && targetLeft == 0.0f && targetRight == 0.0f;
  if (!inaudible && heard) beginSounding(bus, frames);
  bool more;
  if (inaudible) {
    more = skipVoice(voice, step, frames);
  } else if (!heard) {
    // A streamed play ends in the same block either way (its reader is not read, so it jumps
    // once someone listens again); a decoded one takes the rendered positions step by step.
    more = voice.reader ? skipVoice(voice, step, frames) : passVoice(voice, step, frames);
  } else if (voice.reader) {
    more = renderStreamed(voice, step, dLeft, dRight, bus, frames);
  } else if (stream.channels == 2) {
    more = VoiceRender<2>{stream.samples.data(), static_cast<std::int64_t>(stream.frames()), voice.params.loop}.run(
        voice.position, step, voice.gainLeft, voice.gainRight, dLeft, dRight, bus.left.data(), bus.right.data(),
        frames);
  } else {
    more = VoiceRender<1>{stream.samples.data(), static_cast<std::int64_t>(stream.frames()), voice.params.loop}.run(
        voice.position, step, voice.gainLeft, voice.gainRight, dLeft, dRight, bus.left.data(), bus.right.data(),
        frames);
  }
  voice.gainLeft = targetLeft;
  voice.gainRight = targetRight;
  if (!more) voice.ended = true;
  if (!more || voice.stopping) {
    voice.active = false;
    voice.stream = nullptr;
    voice.reader = nullptr;
  }
}

bool Mixer::skipVoice(Voice& voice, double step, int frames) {
  voice.position += step * frames;
  if (voice.reader) {
    // The reader catches up with one jump once the voice is heard again.
    const double end = voice.reader->end() >= 0 ? static_cast<double>(voice.reader->end())
                                                : static_cast<double>(voice.stream->frames());
    return voice.params.loop || voice.position < end;
  }
  const auto length = static_cast<double>(voice.stream->frames());
  if (voice.position < length) return true;
  if (!voice.params.loop) return false;
  voice.position = std::fmod(voice.position, length);
  return true;
}

bool Mixer::passVoice(Voice& voice, double step, int frames) {
  // The same steps as VoiceRender::run, so the play ends in the same block.
  const auto length = static_cast<double>(voice.stream->frames());
  // Whole frames at the original pitch add up exactly, so a block that stays short of the end
  // is one addition.
  if (step == 1.0 && voice.position == std::floor(voice.position) && voice.position + (frames - 1) < length) {
    voice.position += frames;
    return true;
  }
  int f = 0;
  // Steps that stay a whole step short of the end cannot meet it: they need no check. (The sum's
  // rounding is far below a step.)
  if (step > 0.0) {
    const double room = std::floor((length - voice.position) / step) - 1.0;
    const int unchecked = room > 0.0 ? static_cast<int>(std::min(room, static_cast<double>(frames))) : 0;
    double position = voice.position;  // in a register, not through the voice
    for (; f < unchecked; ++f) position += step;
    voice.position = position;
  }
  for (; f < frames; ++f) {
    if (voice.position >= length) {
      if (!voice.params.loop) return false;
      voice.position = std::fmod(voice.position, length);
    }
    voice.position += step;
  }
  return true;
}

bool Mixer::renderStreamed(Voice& voice, double step, float dLeft, float dRight, Bus& bus, int frames) {
  StreamReader& reader = *voice.reader;
  // The window holds every frame the block's interpolation touches: one before its first
  // position to two after its last. The reader repeats or silences past the file's end itself.
  const auto first = static_cast<std::int64_t>(std::floor(voice.position)) - 1;
  const auto last = static_cast<std::int64_t>(std::floor(voice.position + step * (frames - 1)));
  const int count = std::min(static_cast<int>(last + 3 - first), reader.windowCapacity());
  const float* window = reader.window(first, count, voice.params.loop);
  // A play that ran out within the window stops where a decoded one would.
  const std::int64_t end = reader.end() < 0 ? first + count : std::min(reader.end(), first + count);
  const std::int64_t length = std::max<std::int64_t>(end - first, 0);
  double position = voice.position - static_cast<double>(first);
  bool more;
  if (voice.stream->channels == 2)
    more = VoiceRender<2>{window, length, false}.run(position, step, voice.gainLeft, voice.gainRight, dLeft, dRight,
                                                     bus.left.data(), bus.right.data(), frames);
  else
    more = VoiceRender<1>{window, length, false}.run(position, step, voice.gainLeft, voice.gainRight, dLeft, dRight,
                                                     bus.left.data(), bus.right.data(), frames);
  voice.position = position + static_cast<double>(first);
  return more && (reader.end() < 0 || voice.position < static_cast<double>(reader.end()));
}

void Mixer::finishBuses(int frames) {
  // Children have higher indices than the buses they feed, so one backward pass sums them all.
  for (std::size_t b = buses_.size(); b-- > 0;) {
    Bus& bus = buses_[b];
    if (b == 0) applyLowPass(bus, frames);
    const float target = bus.mute ? 0.0f : bus.gain;
    if (!bus.sounding) {
      bus.currentGain = target;  // silence stays silence at any gain
      continue;
    }
    const float step = (target - bus.currentGain) / static_cast<float>(frames);
    float gain = bus.currentGain;
    for (int f = 0; f < frames; ++f) {
      gain += step;
      bus.left[static_cast<std::size_t>(f)] *= gain;
      bus.right[static_cast<std::size_t>(f)] *= gain;
    }
    bus.currentGain = target;
    if (bus.parent < 0) continue;
    Bus& parent = buses_[static_cast<std::size_t>(bus.parent)];
    beginSounding(parent, frames);
    for (int f = 0; f < frames; ++f) {
      parent.left[static_cast<std::size_t>(f)] += bus.left[static_cast<std::size_t>(f)];
      parent.right[static_cast<std::size_t>(f)] += bus.right[static_cast<std::size_t>(f)];
    }
  }
}

void Mixer::applyLowPass(Bus& master, int frames) {
  const float target = lowPassEnabled_ ? 1.0f : 0.0f;
  if (lowPassMix_ == 0.0f && target == 0.0f) {
    // Off and fully dry, the filter's output would be thrown away: it does not run. Switched on
    // again, it starts from silence, which the fade in from the dry signal hides.
    lowPass_.reset();
    return;
  }
  beginSounding(master, frames);  // the filter's tail rings on through silence
  std::copy_n(master.left.begin(), frames, wetLeft_.begin());
  std::copy_n(master.right.begin(), frames, wetRight_.begin());
  lowPass_.process(wetLeft_.data(), wetRight_.data(), frames);
  const float step = (target - lowPassMix_) / static_cast<float>(frames);
  for (int f = 0; f < frames; ++f) {
    const auto i = static_cast<std::size_t>(f);
    const float mix = lowPassMix_ + step * static_cast<float>(f + 1);
    master.left[i] += mix * (wetLeft_[i] - master.left[i]);
    master.right[i] += mix * (wetRight_[i] - master.right[i]);
  }
  lowPassMix_ = target;
}

void Mixer::writeOutput(float* out, int frames) {
  const Bus& master = buses_[0];
  if (!master.sounding) {
    std::fill_n(out, static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    return;
  }
  for (int f = 0; f < frames; ++f) {
    out[2 * f] = std::clamp(master.left[static_cast<std::size_t>(f)], -1.0f, 1.0f);
    out[2 * f + 1] = std::clamp(master.right[static_cast<std::size_t>(f)], -1.0f, 1.0f);
  }
}

void Mixer::publishReports(std::size_t slots) {
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const Voice& voice = voices_[slot];
    if (voice.serial == 0) continue;
    const double frame = voice.reader ? voice.reader->fileFrame(voice.position) : voice.position;
    reports_[slot].store(packReport(voice.serial, voice.ended, frame), std::memory_order_release);
  }
}

}  // namespace gloam
