// Node animations of a model: translation, rotation and scale channels become position, rotation
// (Y-X-Z Euler degrees, unwrapped so that keys turn the short way) and scale tracks, one
// animation per glTF animation. A name ending in "-loop" loops, without the suffix.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "gloam/scene/node3d.h"
#include "model_reader.h"

namespace gloam::gltf {
namespace {

constexpr std::string_view kLoopSuffix = "-loop";

/// The angle equal to `degrees` (mod 360) nearest to `previous`.
float nearestTurn(float degrees, float previous) {
  // Adds the whole number of turns that brings the angle within 180 degrees of the previous one.
  // For -170 after 170, round(340 / 360) = 1, so the result is 190.
  return degrees + 360.0f * std::round((previous - degrees) / 360.0f);
}

Variant keyValue(const std::vector<float>& out, std::size_t key, const std::string& path, int width, Vec3& lastEuler,
                 bool first) {
  const std::size_t at = key * static_cast<std::size_t>(width);
  if (path == "rotation") {
    // glTF stores x, y, z, w, while this glm constructor takes w first. Normalizing makes up for
    // rounding in the file, as the matrix conversion expects a unit quaternion.
    const glm::quat q = glm::normalize(glm::quat(out[at + 3], out[at], out[at + 1], out[at + 2]));
    Vec3 euler = matrixToEulerDegrees(glm::mat4_cast(q));
    if (!first)
      for (int c = 0; c < 3; ++c) euler[c] = nearestTurn(euler[c], lastEuler[c]);
    // The unwrapped angles are kept, not the raw ones, so turns add up over the track: 170, -170,
    // -10 become 170, 190, 350.
    lastEuler = euler;
    return Variant(euler);
  }
  return Variant(Vec3(out[at], out[at + 1], out[at + 2]));
}

}  // namespace

// Relies on nodePaths_ and staticNodes_ being filled beforehand, with one entry for each node of
// the file. A single bad channel throws and so ends the reading of all animations.
std::vector<Animation> ModelReader::animations() const {
  std::vector<Animation> result;
  for (std::size_t a = 0; a < model_.animations.size(); ++a) {
    const tinygltf::Animation& source = model_.animations[a];
    Animation clip;
    clip.name = source.name.empty() ? "Animation" + std::to_string(a) : source.name;
    // Built before the suffix is cut, so faults show the name as the file has it.
    const std::string where = "animation '" + clip.name + "'";
    // A name that is nothing but the suffix is kept whole and does not loop, since cutting it
    // would leave no name.
    if (clip.name.size() > kLoopSuffix.size() && clip.name.ends_with(kLoopSuffix)) {
      clip.name.resize(clip.name.size() - kLoopSuffix.size());
      clip.loop = LoopMode::Linear;
    }
    clip.length = 0.0;
    for (const tinygltf::AnimationChannel& channel : source.channels) {
      static const std::map<std::string, std::string> properties = {
          {"translation", "position"}, {"rotation", "rotation"}, {"scale", "scale"}};
      auto property = properties.find(channel.target_path);
      if (property == properties.end()) continue;  // morph weights: not supported, skipped
      checkIndex(channel.target_node, model_.nodes.size(), where + ": target node", where);
      const std::string& nodePath = nodePaths_[static_cast<std::size_t>(channel.target_node)];
      // An empty path marks a node that has no place in the scene, so a track would have nothing
      // to point at.
      if (nodePath.empty()) throw ModelFault{where, "a channel targets a node outside the scene"};
      if (staticNodes_[static_cast<std::size_t>(channel.target_node)])
        throw ModelFault{where, "'" + nodePath + "' moves but is marked static: its meshes would stay behind"};
      checkIndex(channel.sampler, source.samplers.size(), "sampler", where);
      const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<std::size_t>(channel.sampler)];
      const std::vector<float> times = readFloats(model_, sampler.input, 1, "key times", where);
      const int width = property->second == "rotation" ? 4 : 3;
      const std::vector<float> values = readFloats(model_, sampler.output, width, "key values", where);
      // Cubic splines store an in-tangent, the value and an out-tangent per key: keep the value.
      const bool cubic = sampler.interpolation == "CUBICSPLINE";
      // Two cubic rotation keys need 2 * 3 * 4 = 24 floats, two linear ones 8. The exact match
      // below is what lets keyValue() index without checks of its own.
      const std::size_t perKey = cubic ? 3 : 1;
      if (times.empty() || values.size() != times.size() * perKey * static_cast<std::size_t>(width))
        throw ModelFault{where, "the key times and values of '" + nodePath + "' do not match"};
      PropertyTrack track;
      track.node = NodePath(nodePath);
      track.property = property->second;
      Vec3 lastEuler(0.0f);
      for (std::size_t k = 0; k < times.size(); ++k) {
        // Equal neighbouring times are allowed; only a step backwards is a fault.
        if (!std::isfinite(times[k]) || times[k] < 0.0f || (k > 0 && times[k] < times[k - 1]))
          throw ModelFault{where, "the key times of '" + nodePath + "' are not in order"};
        PropertyKey key;
        key.time = times[k];
        // For cubic keys the value is the middle one of three, so key 2 reads element 2 * 3 + 1 =
        // 7.
        key.value = keyValue(values, k * perKey + (cubic ? 1 : 0), property->second, width, lastEuler, k == 0);
        // Cubic tracks are played as linear ones, since their tangents were dropped.
        key.interp = sampler.interpolation == "STEP" ? Interpolation::Nearest : Interpolation::Linear;
        track.keys.push_back(std::move(key));
      }
      // The times are in order, so the last is the largest; the clip lasts as long as its longest
      // track.
      clip.length = std::max(clip.length, static_cast<double>(times.back()));
      clip.propertyTracks.push_back(std::move(track));
    }
    result.push_back(std::move(clip));
  }
  return result;
}

}  // namespace gloam::gltf
