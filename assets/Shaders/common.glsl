// Shared by every mesh shader: the camera, the environment and the finishing of a colour
// (fog, tone mapping, colour adjustment). Colours are linear until finishColor.
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform float time;            // seconds since the game started

uniform vec3 ambientLight;     // linear, already times its energy
uniform bool fogEnabled;
uniform vec3 fogColor;         // linear
uniform float fogDensity;
uniform float fogBegin;

uniform bool adjustmentEnabled;
uniform vec3 adjustment;       // brightness, contrast, saturation

float fogAmount(vec3 worldPosition) {
  if (!fogEnabled) return 0.0;
  float d = max(distance(worldPosition, cameraPosition) - fogBegin, 0.0) * fogDensity;
  return 1.0 - exp(-d * d);
}

// Exponential tone mapping: linear in the dark (the faint ambient light of the night stays
// visible instead of being crushed by a toe) and a soft shoulder that rolls lamp hot spots to white.
vec3 toneMap(vec3 c) { return 1.0 - exp(-c * 1.6); }

vec3 adjustColor(vec3 c) {
  if (!adjustmentEnabled) return c;
  c *= adjustment.x;
  c = (c - 0.5) * adjustment.y + 0.5;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  return clamp(mix(vec3(luma), c, adjustment.z), 0.0, 1.0);
}

// Gamma 2 stands in for sRGB's curve: a square and a square root instead of three powers a pixel.
vec3 encodeSrgb(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }
vec3 decodeSrgb(vec3 c) { return c * c; }

// Linear lit colour at a world position -> the colour written to the picture.
vec3 finishColor(vec3 linear, vec3 worldPosition) {
  linear = mix(linear, fogColor, fogAmount(worldPosition));
  return adjustColor(encodeSrgb(toneMap(linear)));
}
