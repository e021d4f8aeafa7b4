#include "scene_pass.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_set>

#include "gloam/core/console.h"
#include "gloam/core/fnv_hash.h"
#include "gloam/render/frustum.h"
#include "gloam/render/mesh_instance_3d.h"

namespace gloam::gl {

namespace {
constexpr const char* kMeshVertex = "Shaders/mesh";
constexpr const char* kStandard = "Shaders/standard";
}  // namespace

ScenePass::ScenePass(ShaderLibrary& shaders, GpuMeshes& meshes, GpuTextures& textures)
    : shaders_(shaders), meshes_(meshes), textures_(textures) {}

void ScenePass::drawShadows(const VisibleSet& set, ShadowMaps& maps, int mapSize) {
  shadowLayer_.assign(set.lights.size(), -1);
  shadowMatrices_.assign(ShadowMaps::kLayers, Mat4(1.0f));
  std::vector<std::size_t> casters;
  for (std::size_t i = 0; i < set.lights.size(); ++i)
    if (set.lights[i].shadow && set.lights[i].kind == LightKind::Spot) casters.push_back(i);
  std::sort(casters.begin(), casters.end(), [&](std::size_t a, std::size_t b) {
    return glm::distance(set.lights[a].position, set.cameraPosition) <
           glm::distance(set.lights[b].position, set.cameraPosition);
  });
  if (casters.size() > ShadowMaps::kLayers) casters.resize(ShadowMaps::kLayers);
  if (casters.empty()) return;
  maps.ensure(mapSize, static_cast<int>(casters.size()));

  const ShaderEntry& depth = shaders_.get("Shaders/shadow", "Shaders/shadow");
  if (!depth.program) return;
  depth.program->use();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin walls and planes must cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (std::size_t layer = 0; layer < casters.size(); ++layer) {
    const VisibleLight& light = set.lights[casters[layer]];
    const Vec3 up = std::abs(light.direction.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAt(light.position, light.position + light.direction, up);
    const Mat4 projection = glm::perspective(glm::radians(std::min(2.0f * light.spotAngle + 2.0f, 170.0f)), 1.0f, 0.05f,
                                             std::max(light.range, 0.1f));
    const Mat4 viewProjection = projection * view;
    shadowLayer_[casters[layer]] = static_cast<int>(layer);
    shadowMatrices_[layer] = viewProjection;
    const std::vector<CasterDraw> draws = gatherCasters(set, viewProjection);
    // A map whose light and casters have not moved since it was drawn is still right.
    if (!maps.needsDrawing(static_cast<int>(layer), casterSignature(viewProjection, draws))) continue;
    maps.beginLayer(static_cast<int>(layer));
    depth.program->set("lightViewProjection", viewProjection);
    for (const CasterDraw& draw : draws) {
      depth.program->set("model", *draw.world);
      glBindVertexArray(draw.surface->vao);
      glDrawElements(GL_TRIANGLES, draw.surface->indexCount, GL_UNSIGNED_INT, nullptr);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

std::vector<ScenePass::CasterDraw> ScenePass::gatherCasters(const VisibleSet& set, const Mat4& viewProjection) {
  std::vector<CasterDraw> draws;
  const Frustum frustum = Frustum::fromViewProjection(viewProjection);
  for (const VisibleInstance& instance : set.instances) {
    if (!instance.castShadow || !frustum.intersects(instance.bounds)) continue;
    const auto& gpu = meshes_.get(instance.node->mesh());
    for (std::size_t s = 0; s < gpu.size(); ++s) {
      const Material* material = instance.node->surfaceMaterial(s);
      if (material && (!material->castShadow || material->transparent)) continue;
      draws.push_back({&instance.world, &gpu[s]});
    }
  }
  return draws;
}

std::uint64_t ScenePass::casterSignature(const Mat4& viewProjection, const std::vector<CasterDraw>& draws) {
  // Over the matrices and the vertex arrays drawn.
  FnvHash hash;
  hash.add(viewProjection);
  for (const CasterDraw& draw : draws) hash.add(*draw.world).add(draw.surface->vao).add(draw.surface->indexCount);
  return hash.value();
}

std::vector<ScenePass::DrawItem> ScenePass::gatherItems(const VisibleSet& set) {
  std::vector<DrawItem> items;
  const bool anyMap = std::any_of(shadowLayer_.begin(), shadowLayer_.end(), [](int layer) { return layer >= 0; });
  const ShaderEntry& standard = shaders_.get(kMeshVertex, kStandard, anyMap ? "" : kNoShadowMapsDefine);
  const ShaderEntry* twin = nullptr;  // built when first asked for
  std::unordered_set<const Mesh*> firstDrawn;
  for (const VisibleInstance& instance : set.instances) {
    // What has never been drawn is drawn once even out of view, where it is clipped away: its
    // upload, its shader and the software renderer's code for its material's state then come
    // with the first frame of the scene instead of a stutter when it first comes into view. The
    // other variant of the standard shader follows in the next frame, so that the first frame of
    // a scene (the title's among them) waits for one variant only.
    const Mesh* mesh = instance.node->mesh().get();
    const bool firstDraw = !meshes_.uploaded(instance.node->mesh());
    const bool priming = !firstDraw && awaitingTwin_.count(mesh) > 0;
    if (!instance.inView && !firstDraw && !priming) continue;
    if (firstDraw) firstDrawn.insert(mesh);
    const float depth = glm::distance(instance.bounds.center(), set.cameraPosition);
    for (std::size_t s = 0; s < instance.node->surfaceCount(); ++s) {
      const Material* material = instance.node->surfaceMaterial(s);
      const ShaderEntry* shader = &standard;
      if (!material->shader.empty()) {
        const ShaderEntry& custom = shaders_.get(kMeshVertex, material->shader);
        // One that does not build is reported by the library; the standard shader stands in.
        if (custom.program) shader = &custom;
      }
      if (!shader->program) continue;
      // The other variant of the standard shader is drawn once too, so that switching the torch
      // later finds the software renderer's code for it ready.
      const ShaderEntry* primed = nullptr;
      if (shader == &standard && priming) {
        if (!twin) twin = &shaders_.get(kMeshVertex, kStandard, anyMap ? kNoShadowMapsDefine : "");
        if (twin->program) primed = twin;
      }
      items.push_back({&instance, s, material, shader, primed, material->transparent || shader->flags.transparent,
                       material->doubleSided || shader->flags.doubleSided, depth});
    }
  }
  awaitingTwin_ = std::move(firstDrawn);
  return items;
}

void ScenePass::setFrameUniforms(const ShaderProgram& p, const FrameUniforms& f, int shadowMapSize) {
  p.set("viewProjection", f.viewProjection);
  p.set("cameraPosition", f.cameraPosition);
  p.set("time", f.time);
  p.set("ambientLight", f.ambientLight);
  p.set("fogEnabled", f.fogEnabled ? 1 : 0);
  p.set("fogColor", f.fogColor);
  p.set("fogDensity", f.fogDensity);
  p.set("fogBegin", f.fogBegin);
  p.set("adjustmentEnabled", f.adjustmentEnabled ? 1 : 0);
  p.set("adjustment", f.adjustment);
  p.set("shadowMaps", 1);
  p.set("shadowTexel", 1.0f / static_cast<float>(shadowMapSize));
  glUniformMatrix4fv(p.location("shadowMatrix"), ShadowMaps::kLayers, GL_FALSE,
                     glm::value_ptr(shadowMatrices_.front()));
}

void ScenePass::setLights(const ShaderProgram& p, const VisibleSet& set, const VisibleInstance* instance) {
  Vec4 position[8], direction[8], radiance[8], cone[8];
  // Lights with a shadow map go first: the shaders look shadows up for those alone. Omni lights
  // go last: the shaders reach them without the cone and the directional case. The first
  // directional light has uniforms of its own, which the shaders add after the shadowed lights,
  // where it stood in the list.
  std::array<int, 8> order{};
  int count = 0;
  int shadowed = 0;
  int omniStart = 0;
  const VisibleLight* directional = nullptr;
  const int listed = instance ? instance->lightCount : 0;
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 2) omniStart = count;
    for (int i = 0; i < listed; ++i) {
      const int index = instance->lights[static_cast<std::size_t>(i)];
      const VisibleLight& light = set.lights[static_cast<std::size_t>(index)];
      const bool hasMap = shadowLayer_[static_cast<std::size_t>(index)] >= 0;
      const bool omni = light.kind == LightKind::Omni;
      const int group = hasMap ? 0 : omni ? 2 : 1;
      if (group != pass) continue;
      if (!directional && light.kind == LightKind::Directional && !hasMap) {
        directional = &light;
        continue;
      }
      order[static_cast<std::size_t>(count++)] = index;
      if (hasMap) ++shadowed;
    }
  }
  p.set("directionalLightDirection", directional ? directional->direction : Vec3(0.0f, -1.0f, 0.0f));
  p.set("directionalLightRadiance", directional ? directional->radiance : Vec3(0.0f));
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
    const VisibleLight& l = set.lights[index];
    position[i] = Vec4(l.position, l.kind == LightKind::Directional ? 1.0f : 0.0f);
    direction[i] = Vec4(l.direction, static_cast<float>(std::max(shadowLayer_[index], 0)));
    radiance[i] = Vec4(l.radiance, 1.0f / std::max(l.range, 0.01f));
    // The cone's smoothstep from cosOuter to cosInner as a scale and offset; omni lights get 1.
    const float coneScale = l.kind == LightKind::Spot ? 1.0f / std::max(l.cosInner - l.cosOuter, 1e-4f) : 0.0f;
    const float coneOffset = l.kind == LightKind::Spot ? -l.cosOuter * coneScale : 1.0f;
    cone[i] = Vec4(coneScale, coneOffset, std::clamp(l.attenuation - 1.0f, 0.0f, 1.0f), 0.0f);
  }
  p.set("lightCount", count);
  p.set("shadowedLightCount", shadowed);
  p.set("omniLightStart", omniStart);
  if (count == 0) return;
  glUniform4fv(p.location("lightPosition"), count, glm::value_ptr(position[0]));
  glUniform4fv(p.location("lightDirection"), count, glm::value_ptr(direction[0]));
  glUniform4fv(p.location("lightRadiance"), count, glm::value_ptr(radiance[0]));
  glUniform4fv(p.location("lightCone"), count, glm::value_ptr(cone[0]));
}

void ScenePass::setMaterial(const ShaderProgram& p, const DrawItem& item, TextureCache& cache, Console& console) {
  const Material& m = *item.material;
  const Vec3 albedo = srgbToLinear(m.albedoColor);
  p.set("albedoColor", Vec4(albedo, m.albedoColor.a));
  p.set("emission", srgbToLinear(m.emission) * m.emissionEnergy);
  p.set("roughness", m.roughness);
  p.set("unshaded", m.unshaded ? 1 : 0);
  p.set("uvScale", m.uvScale);
  p.set("albedoTexture", 0);
  std::shared_ptr<Texture> texture = m.albedoTextureData;
  const std::string name = item.instance->node->surfaceTexture(static_cast<int>(item.surface));
  if (!name.empty() && (!texture || name != m.albedoTexture)) {
    std::string error;
    texture = cache.load(name, error);
    if (!texture && reported_.insert(error).second) console.line("render: " + error);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.get(texture));
  for (const auto& [key, value] : m.shaderParameters()) {
    if (!p.setVariant(key, value)) {
      const std::string fault = "shader parameter '" + key + "' of " + m.shader + " has the wrong kind of value";
      if (reported_.insert(fault).second) console.line("render: " + fault);
    }
  }
}

int ScenePass::drawItem(const DrawItem& item) {
  const auto& gpu = meshes_.get(item.instance->node->mesh());
  if (item.surface >= gpu.size()) return 0;
  if (item.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  return gpu[item.surface].draw(item.instance->level);
}

void ScenePass::drawSurfaces(const VisibleSet& set, const FrameUniforms& frame, const ShadowMaps& maps,
                             TextureCache& textureCache, Console& console) {
  if (shadowLayer_.size() != set.lights.size()) shadowLayer_.assign(set.lights.size(), -1);
  std::vector<DrawItem> items = gatherItems(set);
  readTime_ = false;
  // Opaque first, near to far (cheap early depth rejection); then transparent, far to near.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    return a.transparent ? a.depth > b.depth : a.depth < b.depth;
  });
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, maps.texture());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  const ShaderProgram* current = nullptr;
  std::set<const ShaderProgram*> prepared;
  const VisibleInstance* placed = nullptr;  // whose model matrix the program holds
  const VisibleInstance* lit = nullptr;     // whose lights it holds (null: none)
  const ShaderProgram* litProgram = nullptr;
  bool blending = false;
  int sinceFlush = 0;  // triangles issued since the last hand-over
  int nextFlush = flushAfter_;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  auto draw = [&](const ShaderProgram& program, const DrawItem& item, bool unseen) -> int {
    if (&program != current) {
      current = &program;
      placed = nullptr;
      program.use();
      if (prepared.insert(&program).second) {
        setFrameUniforms(program, frame, maps.size());
        if (program.location("time") >= 0) readTime_ = true;
      }
    }
    if (placed != item.instance) {
      placed = item.instance;
      program.set("model", item.instance->world);
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.instance->world)));
      glUniformMatrix3fv(program.location("normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    // An unshaded surface gets no lights: the shader's light loops then cost it nothing.
    const VisibleInstance* lights = item.material->unshaded ? nullptr : item.instance;
    if (lit != lights || litProgram != &program) {
      lit = lights;
      litProgram = &program;
      setLights(program, set, lights);
    }
    setMaterial(program, item, textureCache, console);
    // Unseen: drawn again where the surface already is, an opaque one fails the depth test and a
    // transparent one blends nothing in.
    if (unseen && item.transparent) program.set("albedoColor", Vec4(0.0f));
    return drawItem(item);
  };
  for (const DrawItem& item : items) {
    if (item.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    sinceFlush += draw(*item.shader->program, item, false);
    if (item.primed) sinceFlush += draw(*item.primed->program, item, true);
    if (flushAfter_ > 0 && sinceFlush >= nextFlush) {
      glFlush();
      sinceFlush = 0;
      nextFlush *= 2;
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace gloam::gl
