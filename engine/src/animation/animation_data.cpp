/*
 * Converts animations between Variant data and Animation structs and checks that they can be
 * played. Reading descends from the list to animation, track and key, and each level passes down a
 * longer `where` text for messages. The first thing wrong is thrown as a Fault, which
 * readAnimations and checkAnimation catch and turn into false with a message. Both apply the same
 * check(), so animations built in code meet the same rules on times and key types as those read
 * from data. Writing does no checking.
 */
#include "animation_data.h"

#include <algorithm>

#include "gloam/core/enum_names.h"
#include "track_values.h"

namespace gloam::anim {
namespace {

using T = Variant::Type;

// These tables serve both reading and writing, so renaming an entry changes what is saved and also
// stops older data with the former name from loading.
constexpr EnumName<Interpolation> kInterpolations[] = {
    {"linear", Interpolation::Linear}, {"nearest", Interpolation::Nearest}, {"cubic", Interpolation::Cubic}};
constexpr EnumName<LoopMode> kLoopModes[] = {
    {"none", LoopMode::None}, {"linear", LoopMode::Linear}, {"pingpong", LoopMode::PingPong}};

/// A fault found while reading; `where` grows as the reader descends.
struct Fault {
  std::string message;
};

const Variant& require(const Variant& map, std::string_view key, const std::string& where) {
  const Variant* v = map.find(key);
  if (!v) throw Fault{where + ": missing '" + std::string(key) + "'"};
  return *v;
}

// Refusing unknown entries turns a misspelled key, such as "intrep", into an error instead of a
// silently used default.
void allowOnly(const Variant& map, std::initializer_list<std::string_view> keys, const std::string& where) {
  for (const auto& entry : map.asDictionary())
    if (std::find(keys.begin(), keys.end(), entry.key) == keys.end())
      throw Fault{where + ": unknown entry '" + entry.key + "'"};
}

// Takes whole and real numbers alike. The upper limit is tested later by checkKeyTimes, which
// knows the animation's length.
double readTime(const Variant& key, const std::string& where) {
  const Variant& time = require(key, "time", where);
  if (!time.isNumber() || time.asFloat() < 0.0) throw Fault{where + ": 'time' must be a number of seconds, 0 or more"};
  return time.asFloat();
}

Interpolation readInterp(const Variant& v, const std::string& where) {
  Interpolation interp{};
  if (!enumFromText<Interpolation>(std::string_view(v.asString()), interp, kInterpolations))
    throw Fault{where + ": 'interp' must be linear, nearest or cubic"};
  return interp;
}

// A missing entry means no loop. A plain bool is accepted too: true is linear, false is none.
LoopMode readLoop(const Variant* v, const std::string& where) {
  if (!v) return LoopMode::None;
  if (v->type() == T::Bool) return v->asBool() ? LoopMode::Linear : LoopMode::None;
  LoopMode loop{};
  if (!enumFromText<LoopMode>(std::string_view(v->asString()), loop, kLoopModes))
    throw Fault{where + ": 'loop' must be none, linear or pingpong"};
  return loop;
}

void readKeyList(const Variant& track, const std::string& where, auto&& readKey) {
  const Variant& keys = require(track, "keys", where);
  // Refusing an empty list matters beyond the data format: sampling a property track takes its
  // first or last value without testing that there is one.
  if (keys.type() != T::List || keys.asArray().empty())
    throw Fault{where + ": 'keys' must be a list of at least one key"};
  for (std::size_t i = 0; i < keys.asArray().size(); ++i) {
    const Variant& key = keys.asArray()[i];
    // Messages count from 1, so index 0 is reported as key 1.
    std::string at = where + ", key " + std::to_string(i + 1);
    if (key.type() != T::Map) throw Fault{at + ": a key is a map"};
    readKey(key, at);
  }
}

PropertyTrack readPropertyTrack(const Variant& track, const std::string& where) {
  allowOnly(track, {"path", "interp", "keys"}, where);
  // readAnimation calls this only after finding "path", so the pointer is not null here.
  const std::string& path = track.find("path")->asString();
  // Splits at the last colon, so the property name can never contain one: "Door:rotation" gives
  // node "Door" and property "rotation". In "Door:" the colon is at 4 and the size is 5, so the
  // missing property is refused.
  auto colon = path.rfind(':');
  if (colon == std::string::npos || colon + 1 == path.size())
    throw Fault{where + ": 'path' must be NODE:PROPERTY, e.g. \"Door:rotation\""};
  PropertyTrack out{NodePath(path.substr(0, colon)), path.substr(colon + 1), {}};
  // The track's interp is only a default for its keys; a key with its own interp overrides it.
  Interpolation trackInterp = Interpolation::Linear;
  if (const Variant* i = track.find("interp")) trackInterp = readInterp(*i, where);
  readKeyList(track, where, [&](const Variant& key, const std::string& at) {
    allowOnly(key, {"time", "value", "interp"}, at);
    std::string error;
    auto value = keyValueFromData(require(key, "value", at), error);
    if (!value) throw Fault{at + ": " + error};
    PropertyKey k{readTime(key, at), *value, trackInterp};
    if (const Variant* i = key.find("interp")) k.interp = readInterp(*i, at);
    out.keys.push_back(std::move(k));
  });
  return out;
}

// The track names the node and each key names a method on it. Whether that method exists and takes
// this many arguments is not known here; bindMethods tests it against the actual node.
MethodTrack readMethodTrack(const Variant& track, const std::string& where) {
  allowOnly(track, {"method", "keys"}, where);
  const Variant& target = require(track, "method", where);
  if (target.type() != T::String) throw Fault{where + ": 'method' names the node whose methods the keys call"};
  MethodTrack out{NodePath(target.asString()), {}};
  readKeyList(track, where, [&](const Variant& key, const std::string& at) {
    allowOnly(key, {"time", "method", "args"}, at);
    const Variant& method = require(key, "method", at);
    if (method.type() != T::String || method.asString().empty()) throw Fault{at + ": 'method' must be a method name"};
    MethodKey k{readTime(key, at), method.asString(), {}};
    // Without "args" the key calls the method with no arguments.
    if (const Variant* args = key.find("args")) {
      if (args->type() != T::List) throw Fault{at + ": 'args' must be a list"};
      k.args = args->asArray();
    }
    out.keys.push_back(std::move(k));
  });
  return out;
}

std::string trackWhere(const std::string& animation, std::size_t index, const Variant& track) {
  std::string where = "animation '" + animation + "', track " + std::to_string(index + 1);
  if (const Variant* path = track.find("path")) return where + " (" + path->asString() + ")";
  if (const Variant* target = track.find("method")) return where + " (method calls on '" + target->asString() + "')";
  return where;
}

Animation readAnimation(const Variant& data, std::size_t index) {
  // Until the name has been read, messages can only give the animation's position in the list,
  // counted from 1.
  std::string where = "animation " + std::to_string(index + 1);
  if (data.type() != T::Map) throw Fault{where + ": an animation is a map"};
  const Variant& name = require(data, "name", where);
  if (name.type() != T::String || name.asString().empty()) throw Fault{where + ": 'name' must be a text"};
  Animation out;
  out.name = name.asString();
  where = "animation '" + out.name + "'";
  allowOnly(data, {"name", "length", "loop", "tracks"}, where);
  const Variant& length = require(data, "length", where);
  if (!length.isNumber() || length.asFloat() < 0.0)
    throw Fault{where + ": 'length' must be a number of seconds, 0 or more"};
  out.length = length.asFloat();
  out.loop = readLoop(data.find("loop"), where);
  // "tracks" is optional; without it the loop below does not run and the animation has only its
  // name, length and loop mode.
  const Variant* tracks = data.find("tracks");
  if (tracks && tracks->type() != T::List) throw Fault{where + ": 'tracks' must be a list"};
  for (std::size_t i = 0; tracks && i < tracks->asArray().size(); ++i) {
    const Variant& track = tracks->asArray()[i];
    std::string at = trackWhere(out.name, i, track);
    if (track.type() != T::Map) throw Fault{at + ": a track is a map"};
    // The two entries select different readers, so a track with both would be ambiguous.
    if (track.find("path") && track.find("method")) throw Fault{at + ": a track has either 'path' or 'method'"};
    if (track.find("path"))
      out.propertyTracks.push_back(readPropertyTrack(track, at));
    else if (track.find("method"))
      out.methodTracks.push_back(readMethodTrack(track, at));
    else
      throw Fault{at + ": a track needs 'path' (NODE:PROPERTY) or 'method' (NODE)"};
  }
  return out;
}

template <class Key>
void checkKeyTimes(const std::vector<Key>& keys, const Animation& a, const std::string& where) {
  // Equal times are allowed, as is a key exactly at the end: with length 2, times 0, 1, 1, 2 pass,
  // while 2.5 or the order 1, 0 is refused. Sampling relies on this order for its binary search.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string at = where + ", key " + std::to_string(i + 1);
    if (keys[i].time > a.length)
      throw Fault{at + ": time " + std::to_string(keys[i].time) + " lies past the length " + std::to_string(a.length)};
    if (i > 0 && keys[i].time < keys[i - 1].time) throw Fault{at + ": keys must be in time order"};
  }
}

void checkPropertyTrack(const PropertyTrack& track, const Animation& a, const std::string& where) {
  // Data without keys has already been refused while reading; this test covers animations that
  // reach checkAnimation directly.
  if (track.keys.empty()) throw Fault{where + ": a property track needs at least one key"};
  if (track.property.empty()) throw Fault{where + ": no property named"};
  checkKeyTimes(track.keys, a, where);
  // The first key sets the kind that the rest must match, except that whole and real numbers may
  // be mixed.
  T kind = track.keys.front().value.type();
  for (std::size_t i = 0; i < track.keys.size(); ++i) {
    T type = track.keys[i].value.type();
    bool numbers = (type == T::Int || type == T::Float) && (kind == T::Int || kind == T::Float);
    if (type != kind && !numbers)
      throw Fault{where + ", key " + std::to_string(i + 1) + ": a " + std::string(Variant::typeName(type)) + " among " +
                  std::string(Variant::typeName(kind)) + " keys"};
  }
}

void check(const Animation& a) {
  std::string where = "animation '" + a.name + "'";
  if (a.name.empty()) throw Fault{"an animation needs a name"};
  // Written as a negated >= so that NaN is refused as well; a plain `< 0.0` would let it through.
  if (!(a.length >= 0.0)) throw Fault{where + ": the length must be 0 or more"};
  for (std::size_t i = 0; i < a.propertyTracks.size(); ++i)
    checkPropertyTrack(a.propertyTracks[i], a, where + ", track " + a.propertyTracks[i].label());
  // Unlike a property track, a method track with no keys passes, since it simply never calls
  // anything.
  for (std::size_t i = 0; i < a.methodTracks.size(); ++i)
    checkKeyTimes(a.methodTracks[i].keys, a, where + ", method calls on '" + a.methodTracks[i].node.toString() + "'");
}

/// Mixed whole and real keys on one track all become reals, so they interpolate.
void unifyNumbers(Animation& a) {
  // Keys 0, 0.5 and 1 become 0.0, 0.5 and 1.0. A track of whole numbers only is left as it is.
  for (auto& track : a.propertyTracks) {
    bool anyFloat = std::any_of(track.keys.begin(), track.keys.end(),
                                [](const PropertyKey& k) { return k.value.type() == T::Float; });
    if (!anyFloat) continue;
    for (auto& k : track.keys)
      if (k.value.type() == T::Int) k.value = k.value.asFloat();
  }
}

std::string interpName(Interpolation i) { return std::string(enumToText<Interpolation>(i, kInterpolations)); }

std::string loopName(LoopMode m) { return std::string(enumToText<LoopMode>(m, kLoopModes)); }

// Interp is written on each key and never on the track, so a default given for a track comes back
// spelled out key by key. The entry names must match those the readers allow, or saved data would
// not load again.
Variant writeAnimation(const Animation& a) {
  Variant::Array tracks;
  for (const auto& t : a.propertyTracks) {
    Variant::Array keys;
    for (const auto& k : t.keys)
      keys.push_back(
          Variant::Dictionary{{"time", k.time}, {"value", keyValueToData(k.value)}, {"interp", interpName(k.interp)}});
    tracks.push_back(Variant::Dictionary{{"path", t.label()}, {"keys", keys}});
  }
  for (const auto& t : a.methodTracks) {
    Variant::Array keys;
    for (const auto& k : t.keys)
      keys.push_back(Variant::Dictionary{{"time", k.time}, {"method", k.method}, {"args", k.args}});
    tracks.push_back(Variant::Dictionary{{"method", t.node.toString()}, {"keys", keys}});
  }
  return Variant::Dictionary{{"name", a.name}, {"length", a.length}, {"loop", loopName(a.loop)}, {"tracks", tracks}};
}

}  // namespace

bool readAnimations(const Variant& data, std::vector<Animation>& out, std::string& error) {
  try {
    if (data.type() != T::List) throw Fault{"'animations' must be a list of animations"};
    std::vector<Animation> read;
    for (std::size_t i = 0; i < data.asArray().size(); ++i) {
      Animation a = readAnimation(data.asArray()[i], i);
      // Compares with the animations already read, so the message appears at the second use of a
      // name.
      for (const auto& earlier : read)
        if (earlier.name == a.name) throw Fault{"animation '" + a.name + "' is named twice"};
      unifyNumbers(a);
      check(a);
      read.push_back(std::move(a));
    }
    // `out` is replaced only once every animation has passed; on a fault it keeps what it held
    // before.
    out = std::move(read);
    return true;
  } catch (const Fault& fault) {
    error = fault.message;
    return false;
  }
}

// Keeps the given order. The pointers must not be null, and repeated names are not caught here,
// though readAnimations would refuse them.
Variant writeAnimations(const std::vector<const Animation*>& animations) {
  Variant::Array out;
  for (const Animation* a : animations) out.push_back(writeAnimation(*a));
  return out;
}

// Leaves the animation unchanged: mixed whole and real keys pass but are not turned into reals, as
// they are on reading. `error` is written only on failure.
bool checkAnimation(const Animation& animation, std::string& error) {
  try {
    check(animation);
    return true;
  } catch (const Fault& fault) {
    error = fault.message;
    return false;
  }
}

}  // namespace gloam::anim
