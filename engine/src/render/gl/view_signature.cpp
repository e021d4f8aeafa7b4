#include "view_signature.h"

#include <string_view>
#include <type_traits>

#include "gloam/core/text_form.h"
#include "gloam/render/material.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/texture.h"

namespace gloam::gl {
namespace {

// FNV-1a, fed field by field so that padding bytes never enter it.
class Hash {
 public:
  template <class T>
  Hash& add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return bytes(&value, sizeof value);
  }
  Hash& text(std::string_view value) {
    add(value.size());
    return bytes(value.data(), value.size());
  }
  std::uint64_t value() const { return hash_; }

 private:
  Hash& bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    return *this;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

void addFrame(Hash& h, const FrameUniforms& f) {
  h.add(f.viewProjection).add(f.cameraPosition).add(f.ambientLight).add(f.fogEnabled).add(f.fogColor);
  h.add(f.fogDensity).add(f.fogBegin).add(f.adjustmentEnabled).add(f.adjustment).add(f.clearColor);
}

void addLight(Hash& h, const VisibleLight& l) {
  h.add(l.kind).add(l.position).add(l.direction).add(l.radiance).add(l.range).add(l.attenuation);
  h.add(l.cosOuter).add(l.cosInner).add(l.spotAngle).add(l.shadow);
}

void addMaterial(Hash& h, const Material& m) {
  h.text(m.shader).add(m.albedoColor).text(m.albedoTexture).add(m.albedoTextureData.get());
  if (m.albedoTextureData) h.add(m.albedoTextureData->version());
  h.add(m.uvScale).add(m.emission).add(m.emissionEnergy).add(m.roughness).add(m.unshaded);
  h.add(m.transparent).add(m.doubleSided).add(m.castShadow);
  for (const auto& [name, value] : m.shaderParameters()) h.text(name).text(text_form::write(value));
}

void addInstance(Hash& h, const VisibleInstance& instance) {
  const MeshInstance3D& node = *instance.node;
  h.add(&node).add(node.mesh().get()).add(instance.world).add(instance.castShadow).add(instance.inView);
  h.add(instance.lightCount).add(instance.lights);
  for (std::size_t s = 0; s < node.surfaceCount(); ++s) {
    addMaterial(h, *node.surfaceMaterial(s));
    h.text(node.surfaceTexture(static_cast<int>(s)));
  }
}

}  // namespace

std::uint64_t viewSignature(const VisibleSet& set, const FrameUniforms& frame, glm::ivec2 size, int samples) {
  Hash h;
  h.add(size).add(samples).add(set.hasCamera);
  addFrame(h, frame);
  h.add(set.lights.size());
  for (const VisibleLight& light : set.lights) addLight(h, light);
  h.add(set.instances.size());
  for (const VisibleInstance& instance : set.instances) addInstance(h, instance);
  return h.value();
}

}  // namespace gloam::gl
