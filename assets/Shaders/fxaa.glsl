// Fast approximate antialiasing (after Timothy Lottes): blurs along edges found by luma. Reads
// `screen` with texel size `texelSize`; shared by the FXAA pass and the screen effects that
// antialias while they read the view (screen_input.glsl).
uniform sampler2D screen;
uniform vec2 texelSize;

const float FXAA_REDUCE_MIN = 1.0 / 128.0;
const float FXAA_REDUCE_MUL = 1.0 / 8.0;
const float FXAA_SPAN_MAX = 8.0;

vec3 fxaaColor(vec2 uv) {
  const vec3 toLuma = vec3(0.299, 0.587, 0.114);
  // The middle and its diagonal neighbours sit on texel centres: plain fetches, which the
  // software renderer does far faster than filtered reads.
  ivec2 texel = ivec2(uv / texelSize);
  ivec2 last = textureSize(screen, 0) - 1;
  vec3 rgbM = texelFetch(screen, texel, 0).rgb;
  float lumaNW = dot(texelFetch(screen, clamp(texel + ivec2(-1, -1), ivec2(0), last), 0).rgb, toLuma);
  float lumaNE = dot(texelFetch(screen, clamp(texel + ivec2(1, -1), ivec2(0), last), 0).rgb, toLuma);
  float lumaSW = dot(texelFetch(screen, clamp(texel + ivec2(-1, 1), ivec2(0), last), 0).rgb, toLuma);
  float lumaSE = dot(texelFetch(screen, clamp(texel + ivec2(1, 1), ivec2(0), last), 0).rgb, toLuma);
  float lumaM = dot(rgbM, toLuma);
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float dirReduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 * FXAA_REDUCE_MUL), FXAA_REDUCE_MIN);
  float rcpDirMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + dirReduce);
  dir = clamp(dir * rcpDirMin, vec2(-FXAA_SPAN_MAX), vec2(FXAA_SPAN_MAX)) * texelSize;
  vec3 rgbA = 0.5 * (texture(screen, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                     texture(screen, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 rgbB = rgbA * 0.5 + 0.25 * (texture(screen, uv - dir * 0.5).rgb + texture(screen, uv + dir * 0.5).rgb);
  float lumaB = dot(rgbB, toLuma);
  vec3 smoothed = (lumaB < lumaMin || lumaB > lumaMax) ? rgbA : rgbB;
  // Flat areas keep their pixel. (A select, not an early return: the software renderer would run
  // the edge taps for every pixel anyway.)
  return lumaMax - lumaMin < max(0.0625, lumaMax * 0.166) ? rgbM : smoothed;
}
