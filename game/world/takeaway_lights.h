#pragma once
// takeawayLights: the node of the takeaway that holds its lantern (`LanternMain`, with the lights
// `MainLight` and `SecondLight`) and its "Closing" groups. On the bus's takeawayLights:
//   1 (the coins are found, closing time): the contents of every child named with "Closing" go,
//     and both lantern lights dim to an eighth of their energy (each time: twice is 1/64);
//   2 (a door closes behind the player): both lantern lights go out;
//   anything else: nothing.
// A scene whose node lacks the lantern or its two lights is refused when it loads.
#include <string>

#include "gloam/scene/node3d.h"

namespace gloam {
class Light3D;
}

namespace pzq {

class TakeawayLights : public gloam::Node3D {
  GLOAM_CLASS(TakeawayLights, gloam::Node3D)

 public:
  static constexpr float kDimming = 8.0f;

  TakeawayLights() = default;

  void onTakeawayLights(int id);

  void ready() override;
  bool checkStoredScene(std::string& fault) const override;

 private:
  gloam::Light3D* lanternLight(const char* name) const;
  void closeUp();
  void forEachLantern(void (*act)(gloam::Light3D&));
};

}  // namespace pzq
