// Fast approximate antialiasing (after Timothy Lottes): blurs along edges found by luma.
uniform sampler2D screen;
uniform vec2 texelSize;
in vec2 uv;
out vec4 fragColor;

const float REDUCE_MIN = 1.0 / 128.0;
const float REDUCE_MUL = 1.0 / 8.0;
const float SPAN_MAX = 8.0;

void main() {
  const vec3 toLuma = vec3(0.299, 0.587, 0.114);
  vec3 rgbM = texture(screen, uv).rgb;
  float lumaNW = dot(texture(screen, uv + vec2(-1.0, -1.0) * texelSize).rgb, toLuma);
  float lumaNE = dot(texture(screen, uv + vec2(1.0, -1.0) * texelSize).rgb, toLuma);
  float lumaSW = dot(texture(screen, uv + vec2(-1.0, 1.0) * texelSize).rgb, toLuma);
  float lumaSE = dot(texture(screen, uv + vec2(1.0, 1.0) * texelSize).rgb, toLuma);
  float lumaM = dot(rgbM, toLuma);
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  if (lumaMax - lumaMin < max(0.0625, lumaMax * 0.166)) {
    fragColor = vec4(rgbM, 1.0);  // flat area: nothing to smooth
    return;
  }
  vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float dirReduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 * REDUCE_MUL), REDUCE_MIN);
  float rcpDirMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + dirReduce);
  dir = clamp(dir * rcpDirMin, vec2(-SPAN_MAX), vec2(SPAN_MAX)) * texelSize;
  vec3 rgbA = 0.5 * (texture(screen, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                     texture(screen, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 rgbB = rgbA * 0.5 + 0.25 * (texture(screen, uv - dir * 0.5).rgb + texture(screen, uv + dir * 0.5).rgb);
  float lumaB = dot(rgbB, toLuma);
  fragColor = vec4((lumaB < lumaMin || lumaB > lumaMax) ? rgbA : rgbB, 1.0);
}
