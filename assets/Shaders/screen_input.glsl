// How a screen effect reads the 3D view: screenColor(uv). The renderer builds the first effect
// with GLOAM_FXAA defined when antialiasing is on, so FXAA costs no full-screen pass of its own.
#pragma gloam screen_input
#include "fxaa.glsl"

vec3 screenColor(vec2 uv) {
#ifdef GLOAM_FXAA
  return fxaaColor(uv);
#else
  return texture(screen, uv).rgb;
#endif
}
