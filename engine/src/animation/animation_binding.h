#pragma once
// An animation bound to the nodes it moves: each track's node found from the player's root node,
// its property or methods looked up once, the key values fitted to the property's kind. Bound
// again each time a player starts the animation, so nodes added since are found.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gloam/animation/animation.h"
#include "gloam/scene/node.h"
#include "gloam/scene/node_ref.h"
#include "play_head.h"
#include "track_values.h"

namespace gloam::anim {

struct BoundProperty {
  const PropertyTrack* track = nullptr;
  NodeRef<Node> node;
  const PropertyInfo* property = nullptr;
  std::vector<Variant> values;  ///< the keys' values, fitted to the property's kind
  /// Every key holds the same vector or colour, so every way of sampling gives it exactly (a
  /// bone that an animation keeps still).
  bool still = false;
  /// Blendable keys all of one kind: that kind, and each key's lanes. Nil otherwise.
  Variant::Type lanesType = Variant::Type::Nil;
  std::vector<Lanes> lanes;
  /// The track's value at `time` seconds.
  Variant sample(double time) const;
  /// lanesOf(sample(time)) for a track with a lanesType, without making the value.
  Lanes sampleLanes(double time) const;
};

struct BoundMethods {
  const MethodTrack* track = nullptr;
  NodeRef<Node> node;
  std::vector<const MethodInfo*> methods;  ///< per key; nullptr for a key that cannot be called
};

struct BoundAnimation {
  const Animation* animation = nullptr;
  std::vector<BoundProperty> properties;
  std::vector<BoundMethods> methods;
};

/// Binds every track that resolves from `root`; each one that does not adds a line to `problems`
/// (naming the animation and track) and is left out.
std::unique_ptr<BoundAnimation> bindAnimation(const Animation& animation, Node* root,
                                              std::vector<std::string>& problems);

/// Writes every bound property's value at `time`.
void applyValues(const BoundAnimation& bound, double time);

/// Calls the method keys that a stretch crosses, in the order crossed. Stops when `keepGoing()`
/// turns false after a call (the call restarted or stopped playback). A call refused by the
/// method (wrong kinds of arguments) is reported through `fault`.
void callCrossedKeys(const BoundAnimation& bound, const Stretch& stretch, const std::function<bool()>& keepGoing,
                     const std::function<void(const std::string&)>& fault);

}  // namespace gloam::anim
