/*
 * Builds the NODE:PROPERTY text that names a property track.
 */
#include "gloam/animation/animation.h"

namespace gloam {

std::string PropertyTrack::label() const { return node.toString() + ":" + property; }

}  // namespace gloam
