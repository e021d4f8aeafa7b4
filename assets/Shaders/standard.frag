// The standard lit material: albedo colour and texture, emission, roughness; lights and fog.
#include "common.glsl"
#include "lighting.glsl"

uniform vec4 albedoColor;     // linear rgb, alpha
uniform sampler2D albedoTexture;
uniform vec3 emission;        // linear, times its energy
uniform float roughness;
uniform bool unshaded;

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec4 texel = texture(albedoTexture, uv);
  vec3 albedo = albedoColor.rgb * decodeSrgb(texel.rgb);
  float alpha = albedoColor.a * texel.a;
  if (unshaded) {
    fragColor = vec4(encodeSrgb(albedo), alpha);
    return;
  }
  vec3 normal = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
  vec3 lit = shadeLights(albedo, normal, worldPosition, roughness) + emission;
  fragColor = vec4(finishColor(lit, worldPosition), alpha);
}
