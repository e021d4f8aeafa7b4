#pragma once
// Mixer: the voices and buses as the audio thread sees them. It reads commands from its queue at
// the start of each mix call, renders every playing voice into its bus, runs each bus's effects,
// volume and mute, and sums the buses into the master output. It owns all voice state; the main
// loop learns positions and ends through voice reports published at the end of each call.
// Nothing here touches the scene tree or locks; only the decoding of streamed sounds reads files
// (a chunk at a time, into buffers sized when their play began).
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "low_pass_filter.h"
#include "mixer_command.h"
#include "spsc_queue.h"

namespace gloam {

/// What the main loop reads back about one voice slot.
struct VoiceReport {
  std::uint32_t serial = 0;  ///< the play it describes (0: none yet)
  bool ended = false;        ///< that play reached its end (never for a looping voice)
  std::uint64_t frame = 0;   ///< position in the stream's own frames
};

class Mixer {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kVoiceCapacity = 256;
  static constexpr int kBlockFrames = 256;
  static constexpr std::size_t kQueueCapacity = 8192;
  static constexpr std::uint32_t kSerialMask = 0xFFFFFF;  ///< serials are 24-bit, wrapping

  /// `busParents[b]` is the bus that bus b feeds; bus 0 is the master and feeds the output.
  explicit Mixer(std::vector<int> busParents);

  /// Producer end, for MixerControl on the main loop.
  SpscQueue<MixerCommand>& queue() { return queue_; }

  /// Runs the queued commands and writes `frames` interleaved stereo frames to `out`. Called by
  /// the audio device thread, or by the main loop when the mixer runs on the game's clock.
  void mix(float* out, int frames);
  /// Runs the queued commands and moves every voice on by `frames` exactly as mix() would, but
  /// makes no sound: for a game clock that nobody listens to (a headless run).
  void advance(int frames);

  /// How many commands the mixer has finished with (their streams may be dropped).
  std::uint64_t commandsDone() const { return commandsDone_.load(std::memory_order_acquire); }
  VoiceReport report(int slot) const;
  std::uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

 private:
  struct Voice {
    const AudioStream* stream = nullptr;
    StreamReader* reader = nullptr;  // a streamed sound's; then position is on the reader's timeline
    double position = 0.0;           // stream frames
    VoiceParams params;
    float gainLeft = 0.0f;  // the gains reached so far; they glide to params over one block
    float gainRight = 0.0f;
    std::uint32_t serial = 0;
    bool active = false;
    bool stopping = false;  // fading out over one block, then silent
    bool ended = false;
  };
  struct Bus {
    int parent = -1;
    float gain = 1.0f;  // target
    float currentGain = 1.0f;
    bool mute = false;
    bool sounding = false;  // something was added this block; else its samples are stale, not zero
    std::array<float, kBlockFrames> left{};
    std::array<float, kBlockFrames> right{};
  };

  void runCommands();
  void apply(const MixerCommand& command);
  void start(const MixerCommand& command);
  /// mix() and advance(): `out` is null when nobody listens.
  void run(float* out, int frames);
  void mixBlock(float* out, int frames);
  /// Plays a voice's block into its bus, or only moves it on when `heard` is false.
  void renderVoice(Voice& voice, int frames, bool heard);
  /// Moves a decoded sound's voice on through the positions a rendered block would take.
  static bool passVoice(Voice& voice, double step, int frames);
  /// Moves a voice that nobody can hear (silent and staying so) on by the block without reading
  /// or mixing its sound, as a positional sound out of earshot; false once it has run out.
  bool skipVoice(Voice& voice, double step, int frames);
  /// Renders a streamed voice from its reader's window; false once a play that does not loop has
  /// passed the end of its file.
  bool renderStreamed(Voice& voice, double step, float dLeft, float dRight, Bus& bus, int frames);
  void finishBuses(int frames);
  /// Makes the bus's block hold silence before the first sound is added to it.
  static void beginSounding(Bus& bus, int frames);
  void writeOutput(float* out, int frames);
  /// Publishes the reports of the first `slots` voice slots.
  void publishReports(std::size_t slots);

  SpscQueue<MixerCommand> queue_{kQueueCapacity};
  std::array<Voice, kVoiceCapacity> voices_{};
  // One past the highest slot that may be active: a block visits only those, not all 256.
  std::size_t slotsInUse_ = 0;
  std::vector<Bus> buses_;
  void applyLowPass(Bus& master, int frames);

  LowPassFilter lowPass_;
  bool lowPassEnabled_ = false;
  // Switching the filter on or off crossfades between the dry and the filtered sound over one
  // block instead of clicking; off and fully dry, it does not run.
  float lowPassMix_ = 0.0f;
  std::array<float, kBlockFrames> wetLeft_{};
  std::array<float, kBlockFrames> wetRight_{};
  std::uint64_t commandsRead_ = 0;

  std::atomic<std::uint64_t> commandsDone_{0};
  std::atomic<std::uint64_t> framesMixed_{0};
  std::array<std::atomic<std::uint64_t>, kVoiceCapacity> reports_{};
};

}  // namespace gloam
