// Puts the finished window-sized picture on the window, pixel for pixel.
uniform sampler2D screen;
out vec4 fragColor;
void main() { fragColor = vec4(texelFetch(screen, ivec2(gl_FragCoord.xy), 0).rgb, 1.0); }
