#include "gloam/render/visible_set.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "gloam/core/class_info.h"
#include "gloam/render/frustum.h"
#include "gloam/render/light_selection.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/screen_effect.h"
#include "gloam/render/spot_light_3d.h"
#include "gloam/render/world_environment.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

float srgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

Vec3 srgbToLinear(Color c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }

namespace {

VisibleLight describeLight(const Light3D& light, const Mat4& world) {
  VisibleLight out;
  out.node = &light;
  out.kind = light.kind();
  out.position = Vec3(world[3]);
  out.direction = glm::normalize(-Vec3(world[2]));
  out.radiance = srgbToLinear(light.color) * light.energy;
  out.range = light.range;
  out.attenuation = light.attenuation;
  out.lightMask = light.lightMask;
  if (const auto* spot = dynamic_cast<const SpotLight3D*>(&light)) {
    const float outer = std::clamp(spot->spotAngle, 0.1f, 89.0f);
    const float inner = outer * (1.0f - std::clamp(spot->spotSoftness, 0.0f, 1.0f));
    out.cosOuter = std::cos(glm::radians(outer));
    out.cosInner = std::max(std::cos(glm::radians(inner)), out.cosOuter + 1e-4f);
    out.spotAngle = outer;
    out.shadow = light.shadow;
  }
  return out;
}

/// What a node is to the renderer, known from its class once: the walk then asks the one cast
/// that matters of each node instead of trying them all (most nodes of a large scene are neither
/// meshes nor lights).
enum class RenderKind : unsigned char { Other, Spatial, Mesh, Light, Environment, Effect };

RenderKind renderKindOf(const Node& node) {
  // Class descriptions live as long as the program, so their addresses are stable keys.
  static thread_local std::unordered_map<const ClassInfo*, RenderKind> kinds;
  const ClassInfo& info = node.classInfo();
  const auto [it, added] = kinds.try_emplace(&info, RenderKind::Other);
  if (added) {
    if (info.inherits(MeshInstance3D::staticClassInfo()))
      it->second = RenderKind::Mesh;
    else if (info.inherits(Light3D::staticClassInfo()))
      it->second = RenderKind::Light;
    else if (info.inherits(Node3D::staticClassInfo()))
      it->second = RenderKind::Spatial;
    else if (info.inherits(WorldEnvironment::staticClassInfo()))
      it->second = RenderKind::Environment;
    else if (info.inherits(ScreenEffect::staticClassInfo()))
      it->second = RenderKind::Effect;
  }
  return it->second;
}

struct Walker {
  VisibleSet& set;

  void visit(Node& node, const Mat4& parentWorld) {
    Mat4 world = parentWorld;
    const RenderKind kind = renderKindOf(node);
    switch (kind) {
      case RenderKind::Mesh:
      case RenderKind::Light:
      case RenderKind::Spatial:
        if (node.is3D()) {
          auto& spatial = static_cast<Node3D&>(node);
          if (!spatial.visible()) return;  // hides the whole subtree, lights included
          // Most nodes of a large scene are plain leaves (markers, the pieces a batch merged):
          // nothing of them is drawn, so their place is not worked out.
          if (kind == RenderKind::Spatial && node.children().empty()) return;
          world = parentWorld * spatial.localTransform();
          if (kind == RenderKind::Mesh) {
            if (auto* mesh = dynamic_cast<MeshInstance3D*>(&spatial)) addMesh(*mesh, world);
          } else if (kind == RenderKind::Light) {
            if (auto* light = dynamic_cast<Light3D*>(&spatial)) addLight(*light, world);
          }
        }
        break;
      case RenderKind::Environment:
        if (auto* environment = dynamic_cast<WorldEnvironment*>(&node); environment && !set.environment)
          set.environment = environment;
        break;
      case RenderKind::Effect:
        if (auto* effect = dynamic_cast<ScreenEffect*>(&node); effect && effect->visible) set.effects.push_back(effect);
        break;
      case RenderKind::Other:
        break;
    }
    for (const auto& child : node.children()) visit(*child, world);
  }

  void addMesh(MeshInstance3D& mesh, const Mat4& world) {
    if (!mesh.mesh() || mesh.surfaceCount() == 0) return;
    VisibleInstance instance;
    instance.node = &mesh;
    instance.world = world;
    instance.bounds = mesh.meshBounds().transformed(world);
    instance.castShadow = mesh.castShadow;
    set.instances.push_back(instance);
  }

  void addLight(Light3D& light, const Mat4& world) {
    if (light.energy <= 0.0f) return;
    set.lights.push_back(describeLight(light, world));
  }
};

/// Whether the box is too small to cover a pixel of a view `viewHeight` pixels tall: its bounding
/// sphere, seen from its nearest, is under a pixel across.
bool belowAPixel(const Aabb& bounds, const VisibleSet& set, float viewHeight) {
  if (viewHeight <= 0.0f) return false;
  const float radius = glm::length(bounds.extents());
  const float distance = glm::distance(bounds.center(), set.cameraPosition) - radius;
  if (distance <= 0.0f) return false;
  // projection[1][1] is 1 / tan(half the vertical field of view): pixels per unit of size / distance.
  return 2.0f * radius * set.projection[1][1] * 0.5f * viewHeight < distance;
}

/// The farthest detail level the instance may draw (VisibleInstance::level): for every surface,
/// that level (or the surface's last) starts no farther than the nearest point of its bounds and,
/// for a view of known height, its error (in the mesh's units, so times the instance's largest
/// scale) is under half a pixel there.
std::size_t detailLevel(const VisibleInstance& instance, const VisibleSet& set, float viewHeight) {
  const Vec3 nearest = glm::clamp(set.cameraPosition, instance.bounds.min, instance.bounds.max);
  const float distance = glm::distance(nearest, set.cameraPosition);
  const float scale = std::max({glm::length(Vec3(instance.world[0])), glm::length(Vec3(instance.world[1])),
                                glm::length(Vec3(instance.world[2]))});
  // A pixel at distance d is 2 d / (projection[1][1] * viewHeight) across.
  const auto applies = [&](const MeshSurface::CoarseLevel& level) {
    const float halfPixelAt = viewHeight > 0.0f ? level.error * scale * set.projection[1][1] * viewHeight : 0.0f;
    return distance >= std::max(level.from, halfPixelAt);
  };
  const auto& surfaces = instance.node->mesh()->surfaces;
  std::size_t deepest = 0;
  for (const MeshSurface& surface : surfaces) deepest = std::max(deepest, surface.coarseLevels.size());
  for (std::size_t level = deepest; level > 0; --level) {
    const bool all = std::all_of(surfaces.begin(), surfaces.end(), [&](const MeshSurface& surface) {
      const MeshSurface::CoarseLevel* coarse = surface.coarseLevelAt(level);
      return !coarse || applies(*coarse);
    });
    if (all) return level;
  }
  return 0;
}

void cullAndLight(VisibleSet& set, float viewHeight) {
  const Frustum frustum = Frustum::fromViewProjection(set.projection * set.view);
  std::vector<LightCandidate> candidates;
  candidates.reserve(set.lights.size());
  for (const VisibleLight& l : set.lights) {
    const float brightest = std::max({l.radiance.x, l.radiance.y, l.radiance.z});
    candidates.push_back({l.kind, l.position, l.range, brightest, l.attenuation, l.direction, l.cosOuter, l.lightMask});
  }
  for (VisibleInstance& instance : set.instances) {
    instance.inView = frustum.intersects(instance.bounds) && !belowAPixel(instance.bounds, set, viewHeight);
    if (!instance.inView) {
      ++set.culled;
      continue;
    }
    instance.level = detailLevel(instance, set, viewHeight);
    const auto picked =
        pickLights(instance.bounds, instance.node->lightLayers, candidates, VisibleSet::kLightsPerObject);
    instance.lightCount = static_cast<int>(picked.size());
    for (std::size_t i = 0; i < picked.size(); ++i) instance.lights[i] = static_cast<int>(picked[i]);
  }
}

}  // namespace

VisibleSet collectVisible(SceneTree& tree, float aspect, float viewHeight) {
  VisibleSet set;
  Camera3D* camera = tree.currentCamera();
  if (camera && camera->isInsideTree()) {
    set.hasCamera = true;
    set.view = camera->viewMatrix();
    set.projection = camera->projectionMatrix(aspect);
    set.cameraPosition = camera->globalPosition();
    set.cameraFar = camera->far;
  }
  Walker walker{set};
  walker.visit(tree.root(), Mat4(1.0f));
  if (set.hasCamera) cullAndLight(set, viewHeight);
  return set;
}

}  // namespace gloam
