#pragma once
// What the renderer chooses by itself for the GL it finds. A software renderer (the GL drawing on
// the CPU, as on CI machines and for players without a graphics driver) cannot shade 1280x720 at
// 60 frames a second, so the 3D view is drawn smaller there and scaled up, while the UI stays
// sharp; the environment variable GLOAM_RENDER_SCALE sets the scale on any GL.
#include <string>
#include <string_view>

namespace gloam {

/// The 3D view's scale on a software renderer: with every effect on, the dev room then runs at
/// about 60 frames a second on 4 cores (about 23 at full size).
inline constexpr float kSoftwareRenderScale = 0.5f;

/// True for GL_RENDERER texts of renderers that draw on the CPU: Mesa's llvmpipe and softpipe,
/// SwiftShader.
bool isSoftwareRenderer(std::string_view glRenderer);

/// The render scale to start with: `override` (GLOAM_RENDER_SCALE's text; null or empty when
/// unset) when it is a number from 0.25 to 1, else kSoftwareRenderScale on a software renderer
/// and 1 on a GPU. An override that is not such a number is ignored and `fault` says why (it is
/// left empty otherwise).
float defaultRenderScale(std::string_view glRenderer, const char* override, std::string& fault);

}  // namespace gloam
