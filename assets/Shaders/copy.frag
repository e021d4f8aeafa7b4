uniform sampler2D screen;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(screen, uv).rgb, 1.0); }
