// Lights of one object (at most 8, chosen on the CPU) and the spot lights' shadow maps.
// The software renderer runs both sides of every `if`, even one on a uniform, but a loop only as
// often as its bound says. So there is no `if` below: each light costs the same whatever it
// gives, and the lights with a shadow map come first in the list (the first shadowedLightCount)
// and have a loop of their own, so that only they pay for the shadow lookups; the omni lights
// come last (from omniLightStart) and have one too, so that they pay for no cone and no
// directional case. The software renderer pays for the shadow loop's code even where it runs no
// times, so a frame in which no light has a shadow map is drawn with GLOAM_NO_SHADOW_MAPS defined,
// which leaves the loop out. The first directional light (the sky's, in nearly every list) is not
// in the list but in a uniform of its own, shaded once outside the loops with no reach to work
// out: black when the object has none.
const int MAX_LIGHTS = 8;
uniform int lightCount;
uniform int shadowedLightCount;           // lights 0 .. shadowedLightCount-1 have a shadow map
uniform int omniLightStart;               // lights omniLightStart .. lightCount-1 are omni lights
uniform vec4 lightPosition[MAX_LIGHTS];   // xyz, w: 1 for directional lights, else 0
uniform vec4 lightDirection[MAX_LIGHTS];  // xyz where it shines, w: shadow layer
uniform vec4 lightRadiance[MAX_LIGHTS];   // rgb linear times energy, w: 1 / range
// x, y: the cone as scale and offset of the cosine (omni: 0, 1); z: attenuation - 1, clamped 0..1
uniform vec4 lightCone[MAX_LIGHTS];
uniform vec3 directionalLightDirection;  // where it shines
uniform vec3 directionalLightRadiance;   // rgb linear times energy; 0 without one

uniform sampler2DArrayShadow shadowMaps;
uniform mat4 shadowMatrix[4];
uniform float shadowTexel;

// Inverse square (attenuation 2) to inverse distance (1), windowed to 0 at the range. No pow:
// transcendental functions are slow on the software renderer.
float distanceFalloff(float d, float inverseRange, float squareShare) {
  float ratio = d * inverseRange;
  ratio *= ratio;
  float window = clamp(1.0 - ratio * ratio, 0.0, 1.0);
  return window * window / (mix(d, d * d, squareShare) + 0.25);
}

// x^n for the highlight, as (1 - n(1 - x)/4)^4: close to the power near the peak, and cheap.
float highlight(float x, float n) {
  float t = max(1.0 - n * (1.0 - x) * 0.25, 0.0);
  t *= t;
  return t * t;
}

// Direction to light i and how strongly it reaches worldPosition: falloff times cone, 0 past the
// range or outside the cone, 1 for a directional light.
float lightReach(int i, vec3 worldPosition, out vec3 toLight) {
  vec3 offset = lightPosition[i].xyz - worldPosition;
  float inverseDistance = inversesqrt(max(dot(offset, offset), 1e-8));
  float directional = lightPosition[i].w;
  toLight = mix(offset * inverseDistance, -lightDirection[i].xyz, directional);
  float cone = clamp(dot(-toLight, lightDirection[i].xyz) * lightCone[i].x + lightCone[i].y, 0.0, 1.0);
  cone *= cone * (3.0 - 2.0 * cone);
  float falloff = distanceFalloff(dot(offset, offset) * inverseDistance, lightRadiance[i].w, lightCone[i].z);
  return mix(falloff * cone, 1.0, directional);
}

// lightReach for an omni light: its cone is the whole sphere and it is never directional.
float omniReach(int i, vec3 worldPosition, out vec3 toLight) {
  vec3 offset = lightPosition[i].xyz - worldPosition;
  float inverseDistance = inversesqrt(max(dot(offset, offset), 1e-8));
  toLight = offset * inverseDistance;
  return distanceFalloff(dot(offset, offset) * inverseDistance, lightRadiance[i].w, lightCone[i].z);
}

float shadowFactor(int layer, vec3 worldPosition, vec3 normal, vec3 toLight) {
  // Offset along the normal, more at grazing angles, to keep surfaces from shadowing themselves.
  float slope = 1.0 - max(dot(normal, toLight), 0.0);
  vec4 p = shadowMatrix[layer] * vec4(worldPosition + normal * (0.02 + 0.05 * slope), 1.0);
  // Outside the map the border (depth 1) leaves the light unshadowed; past the far plane the
  // light's range has already run out.
  vec3 uvz = p.xyz / p.w * 0.5 + 0.5;
  // Two bilinear taps of the comparing sampler, a texel apart: a soft edge at half the cost of
  // four on the software renderer.
  float sum = texture(shadowMaps, vec4(uvz.xy + vec2(-0.5, -0.25) * shadowTexel, float(layer), uvz.z));
  sum += texture(shadowMaps, vec4(uvz.xy + vec2(0.5, 0.25) * shadowTexel, float(layer), uvz.z));
  return sum * 0.5;
}

// Diffuse and highlight of `radiance` arriving with `strength` (falloff, cone and shadow).
vec3 shadeRadiance(vec3 radiance, vec3 toLight, float strength, vec3 albedo, vec3 normal, vec3 viewDir,
                   float shininess, float specularScale) {
  float lambert = max(dot(normal, toLight), 0.0);
  vec3 halfway = normalize(toLight + viewDir);
  float specular = specularScale * highlight(max(dot(normal, halfway), 0.0), shininess);
  return radiance * (strength * lambert) * (albedo + vec3(specular));
}

vec3 shadeLight(int i, vec3 toLight, float strength, vec3 albedo, vec3 normal, vec3 viewDir, float shininess,
                float specularScale) {
  return shadeRadiance(lightRadiance[i].rgb, toLight, strength, albedo, normal, viewDir, shininess, specularScale);
}

// Diffuse plus a soft highlight whose size follows roughness; linear result.
vec3 shadeLights(vec3 albedo, vec3 normal, vec3 worldPosition, float roughness) {
  vec3 viewDir = normalize(cameraPosition - worldPosition);
  float shininess = mix(96.0, 4.0, clamp(roughness, 0.0, 1.0));
  float specularScale = (1.0 - roughness) * 0.25 * (shininess + 8.0) / 25.13;
  vec3 sum = albedo * ambientLight;
#ifndef GLOAM_NO_SHADOW_MAPS
  for (int i = 0; i < shadowedLightCount; ++i) {
    vec3 toLight;
    float strength = lightReach(i, worldPosition, toLight);
    strength *= shadowFactor(int(lightDirection[i].w), worldPosition, normal, toLight);
    sum += shadeLight(i, toLight, strength, albedo, normal, viewDir, shininess, specularScale);
  }
#endif
  sum += shadeRadiance(directionalLightRadiance, -directionalLightDirection, 1.0, albedo, normal, viewDir, shininess,
                       specularScale);
  for (int i = shadowedLightCount; i < omniLightStart; ++i) {
    vec3 toLight;
    float strength = lightReach(i, worldPosition, toLight);
    sum += shadeLight(i, toLight, strength, albedo, normal, viewDir, shininess, specularScale);
  }
  for (int i = omniLightStart; i < lightCount; ++i) {
    vec3 toLight;
    float strength = omniReach(i, worldPosition, toLight);
    sum += shadeLight(i, toLight, strength, albedo, normal, viewDir, shininess, specularScale);
  }
  return sum;
}
