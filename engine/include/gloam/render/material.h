#pragma once
// Material: how one surface is drawn. The standard lit material has the fields below; a material
// with a `shader` ("Shaders/barrier" = assets/Shaders/barrier.frag) draws with that file, whose
// uniforms are the named shader parameters. Each MeshInstance3D surface owns its own Material, so
// parameters set on one instance never reach another.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "gloam/core/math.h"
#include "gloam/core/variant.h"
#include "gloam/render/texture.h"

namespace gloam {

class Material {
 public:
  /// Shader resource name; empty for the standard lit shader.
  std::string shader;
  Color albedoColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< alpha is the opacity when `transparent`
  /// Texture resource name ("Imports/Textures/brick.png"); empty for none.
  std::string albedoTexture;
  /// A texture made at run time; drawn instead of `albedoTexture` when set.
  std::shared_ptr<Texture> albedoTextureData;
  Vec2 uvScale{1.0f, 1.0f};  ///< repeats of the texture across the surface
  Color emission{0.0f, 0.0f, 0.0f, 1.0f};
  float emissionEnergy = 1.0f;
  float roughness = 0.8f;    ///< 0 glossy .. 1 matte: the size of the highlight
  bool unshaded = false;     ///< albedo only, no lights, no fog
  bool transparent = false;  ///< blended, drawn after the opaque surfaces, back to front
  bool doubleSided = false;
  /// Whether it shows as bright in the dark as in the light: it emits light or is unshaded.
  bool glows() const {
    return unshaded || (emissionEnergy > 0.0f && (emission.r > 0.0f || emission.g > 0.0f || emission.b > 0.0f));
  }
  bool castShadow = true;

  /// Named parameters of the shader, e.g. "Fade_Distance" 2.0, "Color" Color, "enabled" true.
  void setShaderParameter(std::string_view name, Variant value);
  /// The parameter's value, nil when never set.
  const Variant& shaderParameter(std::string_view name) const;
  const std::map<std::string, Variant, std::less<>>& shaderParameters() const { return parameters_; }

  /// Reads scene data {shader, albedoColor, albedoTexture, uvScale, emission, emissionEnergy,
  /// roughness, unshaded, transparent, doubleSided, castShadow, params: {NAME: value}};
  /// false with `error` naming the unknown key or the wrong kind of value.
  static bool fromData(const Variant& data, Material& material, std::string& error);
  Variant toData() const;

 private:
  std::map<std::string, Variant, std::less<>> parameters_;
};

}  // namespace gloam
