#pragma once
// meshVisibility: a mesh that the story shows or hides by the bus's changeVisible, keyed by the
// mesh's own name ("home_plim" also reaches "home_plimZarnQuab").
#include <string>

#include "gloam/render/mesh_instance_3d.h"

namespace pzq {

class MeshVisibility : public gloam::MeshInstance3D {
  GLOAM_CLASS(MeshVisibility, gloam::MeshInstance3D)

 public:
  MeshVisibility() = default;

  void onChangeVisible(bool status, const std::string& node);

  void ready() override;
};

}  // namespace pzq
