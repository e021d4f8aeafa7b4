// The glowing outline of a parking bay. "Color" tints it (its alpha is not used: the game passes
// 0), "Pulse_Override" makes it pulse (the car stands in the bay) and "Fade_Distance" is how far
// from the camera the glow still shows.
#pragma gloam transparent
#pragma gloam unshaded
#pragma gloam double_sided
#include "common.glsl"

uniform vec4 Color;
uniform bool Pulse_Override;
uniform float Fade_Distance;   // metres: 10 while searching, 2 once parked

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
out vec4 fragColor;

void main() {
  float d = distance(worldPosition, cameraPosition);
  float fade = 1.0 - smoothstep(Fade_Distance * 0.5, max(Fade_Distance, 0.01), d);
  if (fade <= 0.001) discard;
  // A bright outline round the bay over a faint fill.
  vec2 centred = abs(uv - 0.5) * 2.0;
  float edge = max(centred.x, centred.y);
  float rim = 0.12 + 0.88 * smoothstep(0.82, 0.95, edge);
  float pulse = Pulse_Override ? 0.55 + 0.45 * sin(time * 5.0) : 1.0;
  vec3 glow = decodeSrgb(Color.rgb) * 2.0;
  fragColor = vec4(adjustColor(encodeSrgb(toneMap(glow))), fade * rim * pulse * 0.8);
}
