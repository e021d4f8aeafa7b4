#pragma once
// ScreenEffect: a shader drawn over the whole finished 3D view (film grain, vignette). Its
// material's shader reads the picture as `screen`, best through screenColor(uv) of
// Shaders/screen_input.glsl: the first such effect then does the FXAA as well, which saves a
// full-screen pass. Parameters as on any material ("enabled").
// Several effects run in tree order; a hidden one is skipped. Scene data:
//   props: {material: {shader: Shaders/screen_filter, params: {enabled: true}}}
#include "gloam/render/material.h"
#include "gloam/scene/node.h"

namespace gloam {

class ScreenEffect : public Node {
  GLOAM_CLASS(ScreenEffect, Node)

 public:
  ScreenEffect();

  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void setShaderParameter(std::string name, Variant value) { material_.setShaderParameter(name, std::move(value)); }
  Variant shaderParameter(std::string name) const { return material_.shaderParameter(name); }

  bool visible = true;

 private:
  Material material_;
};

}  // namespace gloam
