// Depth of shadow casters as a spot light sees them.
uniform mat4 model;
uniform mat4 lightViewProjection;
in vec3 inPosition;
void main() { gl_Position = lightViewProjection * model * vec4(inPosition, 1.0); }
