/*
 * Describes the ScreenEffect node to the class system, including how its material is read and
 * written as a map, and gives each new effect a default shader.
 */
#include "gloam/render/screen_effect.h"

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& ScreenEffect::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<ScreenEffect>("ScreenEffect", &Node::staticClassInfo())
          .rawProperty(
              "material", Variant::Type::Map, [](const ScreenEffect& e) { return e.material_.toData(); },
              [](ScreenEffect& e, const Variant& v) {
                // Parsing goes into a local, so data that fails part way leaves the effect's
                // present material untouched. The error text is dropped here; the caller sees only
                // false.
                Material material;
                std::string error;
                if (!Material::fromData(v, material, error)) return false;
                e.material_ = std::move(material);
                return true;
              })
          .checkedBy("material", &Material::fromData)
          .field("visible", &ScreenEffect::visible)
          .method("setShaderParameter", &ScreenEffect::setShaderParameter)
          .method("shaderParameter", &ScreenEffect::shaderParameter)
          .build();
  return info;
}

ScreenEffect::ScreenEffect() { material_.shader = "Shaders/screen_filter"; }

}  // namespace gloam
