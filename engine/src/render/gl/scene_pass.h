#pragma once
// ScenePass: draws a VisibleSet's surfaces: the spot lights' shadow maps first, then the opaque
// surfaces front to back and the transparent ones back to front, each with its own lights.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame_uniforms.h"
#include "gloam/render/visible_set.h"
#include "gpu_meshes.h"
#include "gpu_textures.h"
#include "shader_library.h"
#include "shadow_maps.h"

namespace gloam {
class Console;
class Material;
class TextureCache;
}  // namespace gloam

namespace gloam::gl {

class ScenePass {
 public:
  /// Built into the standard shader for frames in which no light has a shadow map.
  static constexpr const char* kNoShadowMapsDefine = "#define GLOAM_NO_SHADOW_MAPS\n";

  ScenePass(ShaderLibrary& shaders, GpuMeshes& meshes, GpuTextures& textures);

  /// Renders the shadow maps of up to ShadowMaps::kLayers spot lights (nearest the camera first);
  /// a map whose light and casters are where they were when it was drawn is kept. `mapSize` is
  /// ShadowMaps::sizeFor the view's render scale.
  void drawShadows(const VisibleSet& set, ShadowMaps& maps, int mapSize);
  /// Draws into the bound framebuffer (already cleared).
  void drawSurfaces(const VisibleSet& set, const FrameUniforms& frame, const ShadowMaps& maps,
                    TextureCache& textureCache, Console& console);
  /// Whether a shader of the last drawSurfaces reads the time (so its picture moves on its own).
  bool readTime() const { return readTime_; }
  /// Hands the GL the surfaces of drawSurfaces in growing runs as they are issued: the first once
  /// it holds `triangles` triangles, each next one once it holds twice as many as the last (0:
  /// only at the end). A software renderer shades nothing until it is handed work, and its vertex
  /// work is done on the calling thread: handing it the nearest surfaces early lets its threads
  /// shade them while the farther ones are still being set up, instead of one after the other;
  /// each hand-over costs its threads a pass over the picture, so the runs grow.
  void setFlushAfter(int triangles) { flushAfter_ = triangles; }

 private:
  struct DrawItem {
    const VisibleInstance* instance;
    std::size_t surface;
    const Material* material;
    const ShaderEntry* shader;
    const ShaderEntry* primed;  // drawn again unseen with this variant (null: not)
    bool transparent;
    bool doubleSided;
    float depth;
  };
  struct CasterDraw {
    const Mat4* world;
    const GpuSurface* surface;
  };
  std::vector<CasterDraw> gatherCasters(const VisibleSet& set, const Mat4& viewProjection);
  static std::uint64_t casterSignature(const Mat4& viewProjection, const std::vector<CasterDraw>& draws);
  std::vector<DrawItem> gatherItems(const VisibleSet& set);
  void setFrameUniforms(const ShaderProgram& program, const FrameUniforms& frame, int shadowMapSize);
  /// The instance's lights, shadowed ones first and omni lights last, the first directional light
  /// in uniforms of its own; none for a null instance.
  void setLights(const ShaderProgram& program, const VisibleSet& set, const VisibleInstance* instance);
  void setMaterial(const ShaderProgram& program, const DrawItem& item, TextureCache& cache, Console& console);
  /// Draws the item's surface; returns the triangles drawn.
  int drawItem(const DrawItem& item);

  ShaderLibrary& shaders_;
  GpuMeshes& meshes_;
  GpuTextures& textures_;
  std::vector<int> shadowLayer_;  // per light of the set, -1 without a map
  std::vector<Mat4> shadowMatrices_;
  std::set<std::string> reported_;  // faults already written to the console
  bool readTime_ = false;
  std::unordered_set<const Mesh*> awaitingTwin_;  // first drawn last frame: the other variant's turn
  int flushAfter_ = 0;
};

}  // namespace gloam::gl
