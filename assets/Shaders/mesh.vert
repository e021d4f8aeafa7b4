// The vertex shader of every mesh material: world-space position, normal and UV for the
// fragment shaders.
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
uniform vec2 uvScale;

in vec3 inPosition;
in vec3 inNormal;
in vec2 inUv;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;

void main() {
  vec4 world = model * vec4(inPosition, 1.0);
  worldPosition = world.xyz;
  worldNormal = normalMatrix * inNormal;
  uv = inUv * uvScale;
  gl_Position = viewProjection * world;
}
