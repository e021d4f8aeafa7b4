/*
 * Reads the YAML list of buses into a tree held as a flat array, in which a parent always stands
 * before its children. The readers throw a fault at the first bad entry, and the parser turns it
 * into one message and leaves the caller's layout untouched.
 */
#include "bus_layout.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <set>

namespace gloam {

namespace {

// Carries a fault from the readers up to parse. An empty place means the file as a whole;
// otherwise the message reads like "audio_buses.yaml: bus 2 'SFX': is named twice".
struct LayoutFault {
  std::string where;
  std::string what;
};

std::string readName(const YAML::Node& bus, const char* key, const std::string& where) {
  const YAML::Node value = bus[key];
  if (!value || !value.IsScalar() || value.Scalar().empty())
    throw LayoutFault{where, std::string("'") + key + "' must name a bus"};
  return value.Scalar();
}

BusSpec readBus(const YAML::Node& node, const BusLayout& layout, const std::string& where) {
  if (!node.IsMap()) throw LayoutFault{where, "a bus is a map with its name"};
  static const std::set<std::string, std::less<>> kKeys = {"name", "parent", "lowPass"};
  for (const auto& entry : node)
    if (!kKeys.contains(entry.first.as<std::string>()))
      throw LayoutFault{where, "unknown key '" + entry.first.as<std::string>() + "' (name, parent, lowPass)"};
  BusSpec bus;
  bus.name = readName(node, "name", where);
  const std::string at = where + " '" + bus.name + "'";
  if (layout.indexOf(bus.name) >= 0) throw LayoutFault{at, "is named twice"};
  // The layout holds just the buses read so far, so an empty one means that this is the first.
  const bool master = layout.buses.empty();
  if (node["parent"]) {
    if (master) throw LayoutFault{at, "the first bus is the master and feeds no other"};
    const std::string parent = readName(node, "parent", at);
    // Only earlier buses can be found, so a bus naming itself or a later one fails and no loop can
    // form. In the order Master, Music, SFX, Music cannot feed SFX.
    bus.parent = layout.indexOf(parent);
    if (bus.parent < 0) throw LayoutFault{at, "its parent '" + parent + "' is not a bus named before it"};
  } else if (!master) {
    bus.parent = 0;  // feeds the master
  }
  if (const YAML::Node lowPass = node["lowPass"]) {
    if (!master) throw LayoutFault{at, "only the master bus takes a low-pass filter"};
    double hz = 0.0;
    // YAML numbers include .inf and .nan, which decode without complaint, hence the separate
    // finite test.
    if (!lowPass.IsScalar() || !YAML::convert<double>::decode(lowPass, hz) || !std::isfinite(hz) || hz <= 0.0)
      throw LayoutFault{at, "'lowPass' is a cutoff in Hz above 0"};
    bus.lowPassCutoff = static_cast<float>(hz);
  }
  return bus;
}

}  // namespace

bool BusLayout::parse(std::string_view yamlText, std::string_view fileLabel, BusLayout& out, std::string& error) {
  try {
    const YAML::Node root = YAML::Load(std::string(yamlText));
    const YAML::Node list = root.IsMap() ? root["buses"] : YAML::Node();
    if (!list.IsSequence() || list.size() == 0) throw LayoutFault{"", "'buses' lists the buses, the master first"};
    BusLayout layout;
    // A new layout already holds an unnamed master. Left in, it would keep index 0 and the file's
    // first bus would not count as the master.
    layout.buses.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
      layout.buses.push_back(readBus(list[i], layout, "bus " + std::to_string(i + 1)));
    out = std::move(layout);
    return true;
  } catch (const LayoutFault& fault) {
    error = std::string(fileLabel) + ": " + (fault.where.empty() ? "" : fault.where + ": ") + fault.what;
  } catch (const YAML::Exception& e) {
    error = std::string(fileLabel) + ": " + e.what();
  }
  return false;
}

int BusLayout::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buses.size(); ++i)
    if (buses[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string BusLayout::nameList() const {
  std::string list;
  for (const BusSpec& bus : buses) list += (list.empty() ? "" : ", ") + bus.name;
  return list;
}

}  // namespace gloam
