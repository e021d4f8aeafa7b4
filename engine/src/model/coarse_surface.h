#pragma once
// Coarse surfaces: a simpler triangle list over a merged surface's own vertices, for drawing it
// from afar with fewer triangles while the picture stays the same to half a pixel.
#include "gloam/render/mesh.h"

namespace gloam {

/// Gives `surface` a coarse list (MeshSurface::coarseIndices) for drawing from `distance` metres
/// or farther, straying less than half a pixel there from the full one, for a view 360 rows high
/// at a 70 degree field of view (the renderer moves the switch farther for finer views). Its
/// open borders stay as they are, so neighbouring surfaces meet without cracks. A flat-shaded
/// surface (each triangle's corners share its normal) is simplified over its positions and its
/// coarse triangles get corners of their own, appended to the vertices, shaded by face again.
/// Keeps none when the simpler list would not save a quarter of the triangles; returns whether
/// it made one.
bool addCoarseIndices(MeshSurface& surface, float distance);

}  // namespace gloam
