/*
 * Multiplies two colours channel by channel, alpha included.
 */
#include "gloam/ui/theme.h"

namespace gloam {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace gloam
