#pragma once
// BusLayout: the buses a game mixes through, read from its data (audio_buses.yaml in the
// resource root), so the engine names none of them:
//   buses:
//     - {name: Master, lowPass: 3000}   # the first bus is the master: it plays to the speakers
//     - {name: SFX, parent: Master}     # every other bus feeds a bus named before it (the
//                                       # master when it names none)
// `lowPass` (Hz, on the master only) gives the master its low-pass filter, off until switched
// on. Without the file everything plays through one unnamed master bus.
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

struct BusSpec {
  std::string name;
  int parent = -1;          ///< index of the bus it feeds; -1 for the master
  float lowPassCutoff = 0;  ///< Hz; 0: no low-pass filter
};

struct BusLayout {
  static constexpr const char* kFile = "audio_buses.yaml";

  std::vector<BusSpec> buses{BusSpec{}};  ///< index 0 is the master

  /// Reads a layout; false with "file: bus N: fault" (or "file: fault") for data it cannot use.
  static bool parse(std::string_view yamlText, std::string_view fileLabel, BusLayout& out, std::string& error);
  /// -1 for a name that is not there.
  int indexOf(std::string_view name) const;
  /// "Master, SFX, BGM": for messages.
  std::string nameList() const;
};

}  // namespace gloam
