#pragma once
// Coarse surfaces: a simpler triangle list over a merged surface's own vertices, for drawing it
// from afar with fewer triangles while the picture stays the same to half a pixel.
#include "gloam/render/mesh.h"

namespace gloam {

/// Gives `surface` its coarse levels (MeshSurface::coarseLevels), made for `distance` metres and
/// twice, four and eight times that, each for drawing from its distance or farther and straying
/// less than half a pixel there from the full surface, for a view 360 rows high at a 70 degree
/// field of view (the renderer moves the switch farther for finer views). Open borders stay as
/// they are, so neighbouring surfaces meet without cracks. A flat-shaded surface
/// (each triangle's corners share its normal) is simplified over its positions and each level's
/// triangles get corners of their own, appended to the vertices, shaded by face again. A level is
/// kept only where it saves a quarter of the triangles of the one kept before it (or of the full
/// list); returns how many were.
std::size_t addCoarseLevels(MeshSurface& surface, float distance);

}  // namespace gloam
