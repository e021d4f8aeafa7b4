// Lights of one object (at most 8, chosen on the CPU) and the spot lights' shadow maps.
const int MAX_LIGHTS = 8;
uniform int lightCount;
uniform vec4 lightPosition[MAX_LIGHTS];   // xyz, w: 0 omni, 1 spot, 2 directional
uniform vec4 lightDirection[MAX_LIGHTS];  // xyz where it shines, w: shadow layer or -1
uniform vec4 lightRadiance[MAX_LIGHTS];   // rgb linear times energy, w: range
uniform vec4 lightCone[MAX_LIGHTS];       // x cos outer, y cos inner, z attenuation

uniform sampler2DArrayShadow shadowMaps;
uniform mat4 shadowMatrix[4];
uniform float shadowTexel;

// Inverse square (attenuation 2) to inverse distance (1), windowed to 0 at the range. No pow:
// transcendental functions are slow on the software renderer.
float distanceFalloff(float d, float range, float attenuation) {
  float ratio = d / range;
  ratio *= ratio;
  float window = clamp(1.0 - ratio * ratio, 0.0, 1.0);
  return window * window / (mix(d, d * d, clamp(attenuation - 1.0, 0.0, 1.0)) + 0.25);
}

// x^n for the highlight, as (1 - n(1 - x)/4)^4: close to the power near the peak, and cheap.
float highlight(float x, float n) {
  float t = max(1.0 - n * (1.0 - x) * 0.25, 0.0);
  t *= t;
  return t * t;
}

float shadowFactor(int layer, vec3 worldPosition, vec3 normal, vec3 toLight) {
  // Offset along the normal, more at grazing angles, to keep surfaces from shadowing themselves.
  float slope = 1.0 - max(dot(normal, toLight), 0.0);
  vec4 p = shadowMatrix[layer] * vec4(worldPosition + normal * (0.02 + 0.05 * slope), 1.0);
  vec3 uvz = p.xyz / p.w * 0.5 + 0.5;
  if (uvz.z >= 1.0 || any(lessThan(uvz.xy, vec2(0.0))) || any(greaterThan(uvz.xy, vec2(1.0)))) return 1.0;
  // Two bilinear taps of the comparing sampler, a texel apart: a soft edge at half the cost of
  // four on the software renderer.
  float sum = texture(shadowMaps, vec4(uvz.xy + vec2(-0.5, -0.25) * shadowTexel, float(layer), uvz.z));
  sum += texture(shadowMaps, vec4(uvz.xy + vec2(0.5, 0.25) * shadowTexel, float(layer), uvz.z));
  return sum * 0.5;
}

// Diffuse plus a soft highlight whose size follows roughness; linear result.
vec3 shadeLights(vec3 albedo, vec3 normal, vec3 worldPosition, float roughness) {
  vec3 viewDir = normalize(cameraPosition - worldPosition);
  float shininess = mix(96.0, 4.0, clamp(roughness, 0.0, 1.0));
  float specularScale = (1.0 - roughness) * 0.25 * (shininess + 8.0) / 25.13;
  vec3 sum = albedo * ambientLight;
  for (int i = 0; i < lightCount; ++i) {
    int kind = int(lightPosition[i].w);
    vec3 toLight;
    float strength = 1.0;
    if (kind == 2) {
      toLight = -lightDirection[i].xyz;
    } else {
      vec3 offset = lightPosition[i].xyz - worldPosition;
      float d = length(offset);
      if (d >= lightRadiance[i].w) continue;
      toLight = offset / max(d, 1e-4);
      strength = distanceFalloff(d, lightRadiance[i].w, lightCone[i].z);
      if (kind == 1) {
        float c = dot(-toLight, lightDirection[i].xyz);
        strength *= smoothstep(lightCone[i].x, lightCone[i].y, c);
      }
    }
    float lambert = max(dot(normal, toLight), 0.0);
    if (strength <= 0.0 || lambert <= 0.0) continue;
    int layer = int(lightDirection[i].w);
    if (layer >= 0) strength *= shadowFactor(layer, worldPosition, normal, toLight);
    vec3 halfway = normalize(toLight + viewDir);
    float specular = specularScale * highlight(max(dot(normal, halfway), 0.0), shininess);
    sum += lightRadiance[i].rgb * strength * lambert * (albedo + vec3(specular));
  }
  return sum;
}
