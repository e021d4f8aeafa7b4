#pragma once
// The reflected members that both sound player classes share, so scene files, automation scripts
// and animation tracks see the same names on each: stream, bus, volumeDb, pitchScale, autoplay,
// loop, playing, playbackPosition, streamLength; play, stop, seek; the finished signal. Values a
// setter would refuse are also checked when a scene file loads, so the load names the reason.
#include <algorithm>
#include <cmath>
#include <string>

#include "gloam/audio/audio_server.h"
#include "gloam/audio/stream_cache.h"
#include "gloam/core/class_info.h"

namespace gloam::sound_data {

inline bool streamName(const Variant& v, std::string& error) {
  if (v.isNil()) return true;
  const auto* name = v.getIf<std::string>();
  if (!name) error = "a sound is a resource name such as \"Audio/shopBell.ogg\"";
  return name && StreamCache::checkName(*name, error);
}

inline bool busName(const Variant& v, std::string& error) {
  const auto* name = v.getIf<std::string>();
  const auto& names = AudioServer::kBusNames;
  if (name && std::find(names.begin(), names.end(), *name) != names.end()) return true;
  error = "no audio bus '" + (name ? *name : std::string("?")) + "' (buses: Master, SFX, BGM)";
  return false;
}

inline bool positive(const Variant& v, std::string& error) {
  if (v.isNumber() && v.asFloat() > 0.0 && std::isfinite(v.asFloat())) return true;
  error = "must be a number above 0";
  return false;
}

inline bool notNegative(const Variant& v, std::string& error) {
  if (v.isNumber() && v.asFloat() >= 0.0 && std::isfinite(v.asFloat())) return true;
  error = "must be a number of 0 or more";
  return false;
}

inline bool readOnly(const Variant&, std::string& error) {
  error = "is read-only: it follows the sound";
  return false;
}

}  // namespace gloam::sound_data

namespace gloam {

template <class T>
ClassBuilder<T>& describeSoundPlayer(ClassBuilder<T>& builder) {
  using Type = Variant::Type;
  return builder
      .rawProperty(
          "stream", Type::String, [](const T& p) { return Variant(p.stream()); },
          [](T& p, const Variant& v) {
            std::string error;
            return sound_data::streamName(v, error) && p.setStream(v.asString());
          })
      .checked("stream", sound_data::streamName)
      .rawProperty(
          "bus", Type::String, [](const T& p) { return Variant(p.bus()); },
          [](T& p, const Variant& v) {
            std::string error;
            return sound_data::busName(v, error) && p.setBus(v.asString());
          })
      .checked("bus", sound_data::busName)
      .property("volumeDb", &T::volumeDb, &T::setVolumeDb)
      .rawProperty(
          "pitchScale", Type::Float, [](const T& p) { return Variant(p.pitchScale()); },
          [](T& p, const Variant& v) {
            std::string error;
            if (!sound_data::positive(v, error)) return false;
            p.setPitchScale(static_cast<float>(v.asFloat()));
            return true;
          })
      .checked("pitchScale", sound_data::positive)
      .property("autoplay", &T::autoplay, &T::setAutoplay)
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
      .rawProperty(
          "streamLength", Type::Float, [](const T& p) { return Variant(p.streamLength()); },
          [](T&, const Variant& v) {
            std::string error;
            return sound_data::readOnly(v, error);
          })
      .checked("streamLength", sound_data::readOnly)
      .method("play", &T::play)
      .method("stop", &T::stop)
      .method("seek", &T::seek)
      .method("getPlaybackPosition", &T::getPlaybackPosition)
      .signal("finished", &T::finished);
}

}  // namespace gloam
