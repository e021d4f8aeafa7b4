// The FXAA pass, when no screen effect antialiases on its way.
#include "fxaa.glsl"
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = vec4(fxaaColor(uv), 1.0); }
