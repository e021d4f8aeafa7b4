/*
 * Feeds a view's target size, camera and fog state, lights and instances into one running FnvHash
 * and returns its value. The helpers share that hash by reference, and the order of the calls is
 * part of the result, so the same lights listed in another order give another number.
 */
#include "view_signature.h"

#include "gloam/core/fnv_hash.h"
#include "gloam/core/text_form.h"
#include "gloam/render/material.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/texture.h"

namespace gloam::gl {
namespace {

void addFrame(FnvHash& h, const FrameUniforms& f) {
  h.add(f.viewProjection).add(f.cameraPosition).add(f.ambientLight).add(f.fogEnabled).add(f.fogColor);
  h.add(f.fogDensity).add(f.fogBegin).add(f.adjustmentEnabled).add(f.adjustment).add(f.clearColor);
}

void addLight(FnvHash& h, const VisibleLight& l) {
  h.add(l.kind).add(l.position).add(l.direction).add(l.radiance).add(l.range).add(l.attenuation);
  h.add(l.cosOuter).add(l.cosInner).add(l.spotAngle).add(l.shadow);
}

void addMaterial(FnvHash& h, const Material& m) {
  h.text(m.shader).add(m.albedoColor).text(m.albedoTexture).add(m.albedoTextureData.get());
  // The pointer notices a different texture object; the version notices a change within the same
  // one.
  if (m.albedoTextureData) h.add(m.albedoTextureData->version());
  h.add(m.uvScale).add(m.emission).add(m.emissionEnergy).add(m.roughness).add(m.unshaded);
  h.add(m.transparent).add(m.doubleSided).add(m.castShadow);
  for (const auto& [name, value] : m.shaderParameters()) h.text(name).text(text_form::write(value));
}

void addInstance(FnvHash& h, const VisibleInstance& instance) {
  const MeshInstance3D& node = *instance.node;
  // The mesh counts by address, so replacing a node's mesh changes the number without its vertices
  // being read.
  h.add(&node).add(node.mesh().get()).add(instance.world).add(instance.castShadow).add(instance.inView);
  h.add(instance.lightCount).add(instance.lights);
  for (std::size_t s = 0; s < node.surfaceCount(); ++s) {
    addMaterial(h, *node.surfaceMaterial(s));
    // A texture override lives in the node, not in the material, so addMaterial alone would miss
    // it.
    h.text(node.surfaceTexture(static_cast<int>(s)));
  }
}

}  // namespace

std::uint64_t viewSignature(const VisibleSet& set, const FrameUniforms& frame, glm::ivec2 size, int samples) {
  FnvHash h;
  h.add(size).add(samples).add(set.hasCamera);
  addFrame(h, frame);
  h.add(set.lights.size());
  for (const VisibleLight& light : set.lights) addLight(h, light);
  h.add(set.instances.size());
  for (const VisibleInstance& instance : set.instances) addInstance(h, instance);
  return h.value();
}

}  // namespace gloam::gl
