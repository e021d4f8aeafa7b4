/*
 * Turns an animation's tracks into direct links to nodes, properties and methods, then samples
 * values and calls methods through those links during playback. bindAnimation does the lookups and
 * value fitting once and gathers what fails as lines of text; applyValues and callCrossedKeys then
 * work on the result alone. The bound tracks point into the Animation, so it must stay alive and
 * unchanged as long as the binding. Nodes are held through NodeRef and fetched again at each use,
 * so a node freed in between is skipped.
 */
#include "animation_binding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "track_values.h"

namespace gloam::anim {
namespace {

// An empty path means the root itself. A null root resolves nothing, so every track is then
// reported as a problem.
Node* resolve(Node* root, const NodePath& path) {
  if (!root) return nullptr;
  if (path.isEmpty()) return root;
  return root->getNode(path);
}

std::string trackName(const Animation& a, const PropertyTrack& t) {
  return "animation '" + a.name + "', track " + t.label();
}

// Whether the keys hold one value that linear and cubic blends between them give back to the bit.
// Float components only: their sums and small multiples are exact in the blends' doubles. Zeros
// must be positive and values finite, as the blends turn -0 into 0 and spread a NaN.
bool holdsStill(const std::vector<Variant>& values) {
  if (values.empty()) return false;
  const Variant::Type type = values.front().type();
  if (type != Variant::Type::Vector2 && type != Variant::Type::Vector3 && type != Variant::Type::Rgba) return false;
  // A float's double holds its bits one to one, so the lanes compare as the values do.
  const Lanes first = lanesOf(values.front());
  for (double lane : first)
    if (!std::isfinite(lane) || (std::signbit(lane) && lane == 0.0)) return false;
  // Comparing bytes rather than using == tells -0 from 0, which would otherwise count as the same
  // value.
  return std::all_of(values.begin(), values.end(), [&](const Variant& v) {
    const Lanes lanes = lanesOf(v);
    return v.type() == type && std::memcmp(lanes.data(), first.data(), sizeof(Lanes)) == 0;
  });
}

// The steps of sampling a track at `time` over each key's `items` (its values or their lanes):
// the first or last past the ends, else the key's blend between its neighbours.
template <class Item, class Lerp, class Cubic>
Item sampleKeys(const std::vector<PropertyKey>& keys, const std::vector<Item>& items, double time, Lerp lerp,
                Cubic cubic) {
  // Finds the first key strictly later than `time`, so of several keys at one time the last wins:
  // with keys at 0, 1, 1 and 2, time 1 gives i = 3 and t = 0, which starts from the third key. The
  // keys must be in time order, and `items` must hold one entry per key and not be empty.
  auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](double t, const PropertyKey& k) { return t < k.time; });
  if (after == keys.begin()) return items.front();
  if (after == keys.end()) return items.back();
  const std::size_t i = static_cast<std::size_t>(after - keys.begin());  // keys[i-1].time <= time < keys[i].time
  const double span = keys[i].time - keys[i - 1].time;
  // Keys at 1 and 3 sampled at 1.5 give t = 0.25. The test on span keeps the division from ever
  // being by zero.
  const double t = span > 0.0 ? (time - keys[i - 1].time) / span : 1.0;
  // The later key's interp governs the stretch that leads up to it; the first key's interp is
  // therefore not used.
  switch (keys[i].interp) {
    case Interpolation::Nearest:
      return items[i - 1];
    case Interpolation::Cubic: {
      // At either end of the track there is no outer neighbour, so the end key stands in for it.
      const Item& before = i >= 2 ? items[i - 2] : items[i - 1];
      const Item& next = i + 1 < items.size() ? items[i + 1] : items[i];
      return cubic(before, items[i - 1], items[i], next, t);
    }
    case Interpolation::Linear:
      break;
  }
  return lerp(items[i - 1], items[i], t);
}

bool bindProperty(const Animation& a, const PropertyTrack& track, Node* root, BoundProperty& out,
                  std::string& problem) {
  Node* node = resolve(root, track.node);
  if (!node) {
    problem = trackName(a, track) + ": no node '" + track.node.toString() + "'";
    return false;
  }
  const PropertyInfo* property = node->classInfo().findProperty(track.property);
  if (!property) {
    problem = trackName(a, track) + ": '" + node->classInfo().name() + "' has no property '" + track.property + "'";
    return false;
  }
  out = BoundProperty{};
  out.track = &track;
  out.node = NodeRef<Node>(node);
  out.property = property;
  // One key that does not fit rejects the whole track, which keeps `values` parallel to the
  // track's keys.
  for (const auto& key : track.keys) {
    auto value = fitToProperty(key.value, property->type);
    if (!value) {
      problem = trackName(a, track) + ": a " + std::string(Variant::typeName(key.value.type())) +
                " key does not fit the property, a " + std::string(Variant::typeName(property->type));
      return false;
    }
    out.values.push_back(std::move(*value));
  }
  out.still = holdsStill(out.values);
  const Variant::Type type = out.values.empty() ? Variant::Type::Nil : out.values.front().type();
  // Lanes are filled only when all the fitted values share one blendable type. Otherwise lanesType
  // stays Nil and the track can be sampled through sample() only.
  const bool oneKind =
      std::all_of(out.values.begin(), out.values.end(), [&](const Variant& v) { return v.type() == type; });
  if (oneKind && isBlendable(type)) {
    out.lanesType = type;
    for (const Variant& v : out.values) out.lanes.push_back(lanesOf(v));
  }
  return true;
}

BoundMethods bindMethods(const Animation& a, const MethodTrack& track, Node* root, std::vector<std::string>& problems) {
  Node* node = resolve(root, track.node);
  BoundMethods out{&track, NodeRef<Node>(node), {}};
  std::string where = "animation '" + a.name + "', method calls on '" + track.node.toString() + "'";
  if (!node) {
    problems.push_back(where + ": no such node");
    return out;
  }
  // `methods` gets one entry per key, with nullptr for a key that cannot be called, because
  // callCrossedKeys indexes it by the key's position in the track.
  const ClassInfo& cls = node->classInfo();
  for (const auto& key : track.keys) {
    const MethodInfo* method = cls.findMethod(key.method);
    if (!method) {
      problems.push_back(where + ": '" + cls.name() + "' has no method '" + key.method + "'");
    } else if (method->argumentCount != static_cast<int>(key.args.size())) {
      problems.push_back(where + ": '" + key.method + "' takes " + std::to_string(method->argumentCount) +
                         " arguments, the key gives " + std::to_string(key.args.size()));
      method = nullptr;
    }
    out.methods.push_back(method);
  }
  return out;
}

}  // namespace

Variant BoundProperty::sample(double time) const {
  // `still` implies at least one value, since holdsStill refuses an empty list.
  if (still) return values.front();
  return sampleKeys(track->keys, values, time, lerpValue, cubicValue);
}

// Call it only when lanesType is set: `lanes` is empty otherwise, and there would be no element to
// read.
Lanes BoundProperty::sampleLanes(double time) const {
  // The steps of sample() and of the blends, on the keys' lanes.
  if (still) return lanes.front();
  return sampleKeys(
      track->keys, lanes, time,
      [&](const Lanes& a, const Lanes& b, double t) { return storedLanes(lerpLanes(a, b, t), lanesType); },
      [&](const Lanes& a, const Lanes& b, const Lanes& c, const Lanes& d, double t) {
        return storedLanes(cubicLanes(a, b, c, d, t), lanesType);
      });
}

std::unique_ptr<BoundAnimation> bindAnimation(const Animation& animation, Node* root,
                                              std::vector<std::string>& problems) {
  auto bound = std::make_unique<BoundAnimation>();
  bound->animation = &animation;
  for (const auto& track : animation.propertyTracks) {
    BoundProperty property;
    std::string problem;
    if (bindProperty(animation, track, root, property, problem))
      bound->properties.push_back(std::move(property));
    else
      problems.push_back(problem);
  }
  for (const auto& track : animation.methodTracks) {
    BoundMethods methods = bindMethods(animation, track, root, problems);
    // A method track is dropped only when its node is missing. One with some uncallable keys
    // stays, so its other keys still fire.
    if (methods.node) bound->methods.push_back(std::move(methods));
  }
  return bound;
}

void applyValues(const BoundAnimation& bound, double time) {
  for (const auto& p : bound.properties)
    if (Node* node = p.node.get()) p.property->set(*node, p.sample(time));
}

// Gathers the crossed keys of all method tracks first and sorts them by time, because each track
// lists only its own keys and calls on different nodes must still interleave correctly.
void callCrossedKeys(const BoundAnimation& bound, const Stretch& stretch, const std::function<bool()>& keepGoing,
                     const std::function<void(const std::string&)>& fault) {
  struct Call {
    double time;
    const BoundMethods* track;
    std::size_t key;
  };
  std::vector<Call> calls;
  for (const auto& m : bound.methods)
    forEachCrossedKey(m.track->keys, stretch, [&](std::size_t i) { calls.push_back({m.track->keys[i].time, &m, i}); });
  if (calls.empty()) return;
  const bool forward = stretch.from <= stretch.to;
  // Backward play reverses the order: going from 3 to 0 over keys at 1 and 2 calls the one at 2
  // first. The stable sort keeps calls at equal times in the order they were gathered, track by
  // track.
  std::stable_sort(calls.begin(), calls.end(),
                   [forward](const Call& a, const Call& b) { return forward ? a.time < b.time : a.time > b.time; });
  for (const Call& c : calls) {
    const MethodInfo* method = c.track->methods[c.key];
    Node* node = c.track->node.get();
    if (!method || !node) continue;
    const MethodKey& key = c.track->track->keys[c.key];
    // Composed first: the call may free the node or replace this binding.
    std::string refusal = "animation '" + bound.animation->name + "': '" + key.method + "' on '" + node->name() +
                          "' refused the key's arguments";
    Variant result;
    const bool called = method->call(*node, key.args, result);
    if (!called) fault(refusal);
    // Checked before the next entry is touched, since `c.track` points into the binding that the
    // call may have replaced.
    if (!keepGoing()) return;
  }
}

}  // namespace gloam::anim
