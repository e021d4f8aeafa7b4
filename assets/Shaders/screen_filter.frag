// The game's screen filter: film grain, a vignette and a slight quantisation of colour, like an
// old camcorder at night. "enabled" false passes the picture through untouched.
#include "screen_input.glsl"
uniform float time;
uniform bool enabled;
in vec2 uv;
out vec4 fragColor;

// A hash without visible period on pixel coordinates (after Dave Hoskins' "hash without sine").
float hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

void main() {
  vec3 c = screenColor(uv);
  if (!enabled) {
    fragColor = vec4(c, 1.0);
    return;
  }
  // Grain in window pixels, so it stays fine when the view is drawn at a lower scale; it changes
  // 24 times a second and is stronger in the darks, where film shows it most.
  vec2 pixel = gl_FragCoord.xy;
  float frame = floor(time * 24.0);
  float grain = hash(floor(pixel) + vec2(frame * 37.0, frame * 17.0)) - 0.5;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c += grain * mix(0.09, 0.03, luma);
  // Vignette: the corners sink into the dark.
  vec2 centred = uv - 0.5;
  c *= mix(1.0, 0.55, smoothstep(0.2, 0.75, dot(centred, centred) * 2.2));
  // Quantise to 48 levels with a little dither so bands stay soft.
  const float levels = 48.0;
  c = floor(c * levels + hash(floor(pixel) * 1.37 + 11.0) * 0.9) / levels;
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
