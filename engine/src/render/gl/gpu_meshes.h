#pragma once
// GpuMeshes: the vertex arrays of the meshes drawn so far, uploaded on first use and released
// once the mesh is gone (checked through weak pointers each frame).
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "gloam/render/mesh.h"

namespace gloam::gl {

/// A surface's vertex array. Its index buffer holds the full list and after it every coarse
/// level's, nearest first.
struct GpuSurface {
  struct Range {
    GLsizei first = 0;  ///< indices before it in the buffer
    GLsizei count = 0;
  };
  GLuint vao = 0;
  GLsizei indexCount = 0;     ///< the full list's, first in the buffer
  std::vector<Range> coarse;  ///< each coarse level's, nearest first

  /// Draws the triangle list of detail level `level` (a level past the last draws the last);
  /// returns the triangles drawn.
  int draw(std::size_t level) const;
};

class GpuMeshes {
 public:
  ~GpuMeshes();
  /// The uploaded surfaces of `mesh` (one per MeshSurface, same order).
  const std::vector<GpuSurface>& get(const std::shared_ptr<const Mesh>& mesh);
  /// Whether `mesh` has been uploaded (and is still the mesh at that address).
  bool uploaded(const std::shared_ptr<const Mesh>& mesh) const;
  /// Frees the arrays of meshes that no longer exist; called once per frame.
  void collect();

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::vector<GpuSurface> surfaces;
    std::vector<GLuint> buffers;
  };
  static void release(Entry& entry);
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace gloam::gl
