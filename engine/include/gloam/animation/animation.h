#pragma once
// Animation: one named clip of keyframes, as stored in an AnimationPlayer's props. Property tracks
// set a property of a node by name (through reflection) from interpolated keys; method tracks call
// a method of a node by name when the play head crosses a key. Plain data: the player binds the
// node paths to nodes when it plays.
#include <string>
#include <vector>

#include "gloam/core/variant.h"
#include "gloam/scene/node_path.h"

namespace gloam {

enum class LoopMode {
  None,      ///< plays once and stops at the end (or at 0 backwards)
  Linear,    ///< wraps around at the end; never finishes
  PingPong,  ///< turns round at each end; never finishes
};

/// How a property's value travels between two keys.
enum class Interpolation {
  Nearest,  ///< holds the earlier key's value until the next key (bools, whole numbers, texts)
  Linear,
  Cubic,  ///< Catmull-Rom through the neighbouring keys (reals, vectors, colours)
};

struct PropertyKey {
  double time = 0.0;  ///< seconds from the start of the animation
  Variant value;      ///< bool, whole number, real, text, Vec2, Vec3 or Color
  /// How the value travels from the previous key to this one.
  Interpolation interp = Interpolation::Linear;
};

struct PropertyTrack {
  NodePath node;                  ///< relative to the player's root node (its parent by default)
  std::string property;           ///< a reflected property of that node, e.g. "rotation", "modulate"
  std::vector<PropertyKey> keys;  ///< sorted by time, at least one
  /// "Door:rotation", as written in scene data; used in messages.
  std::string label() const;
};

struct MethodKey {
  double time = 0.0;
  std::string method;   ///< a method of the target registered for calls by name
  Variant::Array args;  ///< passed as they are; their count must match the method's
};

struct MethodTrack {
  NodePath node;                ///< the node whose methods are called, relative like PropertyTrack::node
  std::vector<MethodKey> keys;  ///< sorted by time
};

struct Animation {
  std::string name;
  double length = 1.0;  ///< seconds, 0 or more
  LoopMode loop = LoopMode::None;
  std::vector<PropertyTrack> propertyTracks;
  std::vector<MethodTrack> methodTracks;
};

}  // namespace gloam
