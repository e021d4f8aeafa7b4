#pragma once
// ViewSignature: everything the drawn 3D view depends on, folded into one number. Two frames with
// the same signature draw the same view, so the renderer keeps the last picture instead of
// drawing a still scene again. The time is left out: a view whose shaders read the time is drawn
// every frame whatever its signature says.
#include <cstdint>

#include "frame_uniforms.h"
#include "gloam/render/visible_set.h"

namespace gloam::gl {

/// `size` and `samples` are the view target's: a resized or re-sampled target is drawn anew.
std::uint64_t viewSignature(const VisibleSet& set, const FrameUniforms& frame, glm::ivec2 size, int samples);

}  // namespace gloam::gl
