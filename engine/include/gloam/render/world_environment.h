#pragma once
// WorldEnvironment: the scene's ambient light, background, fog and colour adjustment. The first
// visible one in the tree is used; without one the view is black with no ambient light.
#include "gloam/core/math.h"
#include "gloam/scene/node.h"

namespace gloam {

class WorldEnvironment : public Node {
  GLOAM_CLASS(WorldEnvironment, Node)

 public:
  WorldEnvironment() = default;

  Color backgroundColor{0.02f, 0.025f, 0.04f, 1.0f};
  float backgroundEnergy = 1.0f;  ///< multiplies the background (the night sky)
  Color ambientColor{0.3f, 0.32f, 0.4f, 1.0f};
  /// The light the night sky sheds on everything (a dim moonlit blue, not the drawn background).
  Color skyColor{0.3f, 0.33f, 0.45f, 1.0f};
  float ambientEnergy = 0.1f;
  /// 0..1: how much of the ambient light comes from the sky (skyColor) instead of ambientColor;
  /// values above 1 count as 1.
  float ambientSkyContribution = 0.0f;

  bool fogEnabled = false;
  Color fogColor{0.04f, 0.045f, 0.06f, 1.0f};
  /// Exponential-squared density per metre: 0.05 hides things at about 40 m.
  float fogDensity = 0.05f;
  float fogBegin = 0.0f;  ///< metres from the camera before fog starts

  /// Brightness, contrast and saturation of the final picture (1 leaves it unchanged).
  bool adjustmentEnabled = false;
  float adjustmentBrightness = 1.0f;
  float adjustmentContrast = 1.0f;
  float adjustmentSaturation = 1.0f;

  /// The ambient light that reaches every surface: ambientColor and skyColor mixed by
  /// ambientSkyContribution, times ambientEnergy (in the colours' own encoding).
  Vec3 ambientLight() const;
  /// The background colour times its energy.
  Vec3 background() const;
};

}  // namespace gloam
