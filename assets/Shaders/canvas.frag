uniform sampler2D image;
in vec2 uv;
in vec4 color;
out vec4 fragColor;
void main() { fragColor = texture(image, uv) * color; }
