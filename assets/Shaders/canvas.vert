// 2D rectangles of the UI in canvas pixels (origin top left).
uniform vec2 canvasSize;
in vec3 inPosition;
in vec2 inUv;
in vec4 inColor;
out vec2 uv;
out vec4 color;
void main() {
  uv = inUv;
  color = inColor;
  vec2 ndc = inPosition.xy / canvasSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
