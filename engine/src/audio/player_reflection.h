#pragma once
// The reflected members that both sound player classes share, so scene files, automation scripts
// and animation tracks see the same names on each: stream, bus, volumeDb, pitchScale, autoplay,
// loop, playing, playbackPosition, streamLength; play, stop, seek; the finished signal. Each
// checked value is read by one reader that both the setter and the load-time check use, so a
// scene file is refused for exactly what a setter would refuse, naming the reason. The bus names
// are the running engine's: installAudio adds that check to its scene library.
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>

#include "gloam/audio/stream_cache.h"
#include "gloam/core/class_info.h"

namespace gloam::sound_data {

inline bool readStream(const Variant& v, std::string& out, std::string& error) {
  out.clear();
  if (v.isNil()) return true;
  const auto* name = v.getIf<std::string>();
  if (!name) {
    error = "a sound is a resource name such as \"Audio/shopBell.ogg\"";
    return false;
  }
  out = *name;
  return StreamCache::checkName(*name, error);
}

inline bool readBus(const Variant& v, std::string& out, std::string& error) {
  const auto* name = v.getIf<std::string>();
  if (!name) {
    error = "a bus is named by text";
    return false;
  }
  out = *name;
  return true;
}

inline bool readPositive(const Variant& v, float& out, std::string& error) {
  if (!v.isNumber() || !(v.asFloat() > 0.0) || !std::isfinite(v.asFloat())) {
    error = "must be a number above 0";
    return false;
  }
  out = static_cast<float>(v.asFloat());
  return true;
}

inline bool readNotNegative(const Variant& v, float& out, std::string& error) {
  if (!v.isNumber() || !(v.asFloat() >= 0.0) || !std::isfinite(v.asFloat())) {
    error = "must be a number of 0 or more";
    return false;
  }
  out = static_cast<float>(v.asFloat());
  return true;
}

inline bool followsTheSound(const Variant&, std::string& error) {
  error = "is read-only: it follows the sound";
  return false;
}

/// Adds property `name`, read by `getter`, written through `read` and then `setter` (which may
/// refuse by returning false), and checked at load by `read`.
template <class T, class Value, class G, class S>
ClassBuilder<T>& readProperty(ClassBuilder<T>& builder, const char* name, Variant::Type type, G getter,
                              bool (*read)(const Variant&, Value&, std::string&), S setter) {
  return builder
      .rawProperty(
          name, type, [getter](const T& p) { return Variant(std::invoke(getter, p)); },
          [read, setter](T& p, const Variant& v) {
            Value value{};
            std::string error;  // the load-time check has named it; a script's write just fails
            if (!read(v, value, error)) return false;
            if constexpr (std::is_same_v<std::invoke_result_t<S, T&, Value>, bool>) {
              return std::invoke(setter, p, std::move(value));
            } else {
              std::invoke(setter, p, std::move(value));
              return true;
            }
          })
      .checkedBy(name, read);
}

}  // namespace gloam::sound_data

namespace gloam {

template <class T>
ClassBuilder<T>& describeSoundPlayer(ClassBuilder<T>& builder) {
  using Type = Variant::Type;
  sound_data::readProperty(builder, "stream", Type::String, &T::stream, &sound_data::readStream, &T::setStream);
  sound_data::readProperty(builder, "bus", Type::String, &T::bus, &sound_data::readBus, &T::setBus);
  builder.property("volumeDb", &T::volumeDb, &T::setVolumeDb);
  sound_data::readProperty(builder, "pitchScale", Type::Float, &T::pitchScale, &sound_data::readPositive,
                           &T::setPitchScale);
  return builder.property("autoplay", &T::autoplay, &T::setAutoplay)
      .property("loop", &T::loop, &T::setLoop)
      .rawProperty(
          "playing", Type::Bool, [](const T& p) { return Variant(p.playing()); },
          [](T& p, const Variant& v) {
            const auto* on = v.getIf<bool>();
            if (!on) return false;
            if (*on)
              p.play(0.0);
            else
              p.stop();
            return true;
          })
      .rawProperty(
          "playbackPosition", Type::Float, [](const T& p) { return Variant(p.getPlaybackPosition()); },
          [](T& p, const Variant& v) {
            if (!v.isNumber()) return false;
            p.seek(v.asFloat());
            return true;
          })
      .readOnly("streamLength", &T::streamLength)
      .checked("streamLength", sound_data::followsTheSound)
      .method("play", &T::play)
      .method("stop", &T::stop)
      .method("seek", &T::seek)
      .method("getPlaybackPosition", &T::getPlaybackPosition)
      .signal("finished", &T::finished);
}

}  // namespace gloam
