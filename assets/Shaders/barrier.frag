// An invisible wall that shows itself near the player: faint warning stripes that appear within
// "Fade_Distance" metres of the camera and fade out towards that distance.
#pragma gloam transparent
#pragma gloam double_sided
#include "common.glsl"

uniform float Fade_Distance;   // metres; the game uses 2.5 .. 15

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
out vec4 fragColor;

void main() {
  float d = distance(worldPosition, cameraPosition);
  float fade = 1.0 - smoothstep(Fade_Distance * 0.35, max(Fade_Distance, 0.01), d);
  if (fade <= 0.001) discard;
  // Diagonal stripes in world space, so every wall shows the same pattern size.
  float band = fract((worldPosition.x + worldPosition.y + worldPosition.z) * 2.0);
  float stripe = smoothstep(0.0, 0.08, band) * (1.0 - smoothstep(0.42, 0.5, band));
  float shimmer = 0.8 + 0.2 * sin(time * 2.0 + worldPosition.y * 3.0);
  const vec3 tint = vec3(0.55, 0.08, 0.05);  // a dull warning red, sRGB
  float alpha = fade * (0.08 + 0.3 * stripe) * shimmer;
  fragColor = vec4(adjustColor(tint), alpha);
}
