#pragma once
// LowPassFilter: the master bus's muffling filter. Two cascaded RBJ-cookbook biquads (Q = 1/sqrt 2
// each) give a 24 dB per octave slope, so a tone two octaves above the cutoff is all but gone.
// Runs on the audio thread; no allocation.
#include <array>

namespace gloam {

class LowPassFilter {
 public:
  /// Cutoff in Hz (the game uses 0 to 3000); below 1 Hz the filter lets nothing through (it
  /// fades to silence over the next call rather than clicking off).
  void setCutoff(double hz, double sampleRate);
  /// Forgets the past samples (as if silence had come before), keeping the cutoff.
  void reset() { states_ = {}; }
  /// Filters planar stereo samples in place.
  void process(float* left, float* right, int frames);

 private:
  struct Coefficients {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
  };
  // Direct form I state of one biquad on one channel: its last inputs and outputs. Unlike the
  // transposed forms, these stay valid when the cutoff moves every block during the muffling.
  struct State {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  };
  static constexpr int kStages = 2;

  void processChannel(float* samples, int frames, std::array<State, kStages>& states);

  Coefficients coefficients_;
  std::array<std::array<State, kStages>, 2> states_{};
  double cutoff_ = -1.0;
  float gain_ = 1.0f;  // output gain reached so far: 0 once closed
  bool closed_ = false;
};

}  // namespace gloam
