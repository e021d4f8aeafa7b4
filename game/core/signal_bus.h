#pragma once
// SignalBus: the game's event bus, one of the three singletons (/root/SignalBus). It declares the
// game's events and nothing else. Listeners subscribe when their node enters the tree, with the
// node as the owner, so a subscription ends when the node is freed. Emission is synchronous, in
// subscription order. The emit helpers carry the defaults the listeners expect for trailing
// arguments; key arguments are matched by substring against node names (see name_key.h).
#include <string>

#include "gloam/core/math.h"
#include "gloam/core/variant.h"
#include "gloam/scene/node.h"
#include "gloam/scene/signal.h"

namespace pzq {

class SignalBus : public gloam::Node {
  GLOAM_CLASS(SignalBus, gloam::Node)

 public:
  SignalBus() = default;

  gloam::Signal<std::string> focusButton;                       ///< buttonID
  gloam::Signal<bool> debugValues;                              ///< value: the new Debug flag
  gloam::Signal<std::string> stepsSFX;                          ///< id: "playerStep_" + location
  gloam::Signal<bool> toggleEffects;                            ///< button_pressed
  gloam::Signal<bool> toggleAA;                                 ///< button_pressed
  gloam::Signal<double> setBrightness;                          ///< value 0..1
  gloam::Signal<gloam::Node*> playAnimation;                    ///< clickedObject
  gloam::Signal<std::string, std::string> playAnimationDirect;  ///< node key, anim
  gloam::Signal<gloam::Variant> Tasks;                          ///< id: text or whole number
  gloam::Signal<bool> invisRange;                               ///< occupied
  /// NPC key, location (marker key, or the zero vector), angle in degrees.
  gloam::Signal<std::string, gloam::Variant, gloam::Vec3> moveNPC;
  gloam::Signal<std::string> killNPC;
  gloam::Signal<std::string> chasePlayer;
  gloam::Signal<std::string> walkKiller;
  gloam::Signal<int> takeawayLights;  ///< id 0, 1 or 2
  /// object key, status (true, false or "toggle"), parentVisibleToggle.
  gloam::Signal<std::string, gloam::Variant, bool> disableCollision;
  gloam::Signal<> doorClose;
  gloam::Signal<std::string, int> setConversation;  ///< objectName key, conversationID
  gloam::Signal<bool, std::string> changeVisible;   ///< status, node key
  /// node key, status (true, false or "toggle"), anim (a name, or nil for none).
  gloam::Signal<std::string, gloam::Variant, gloam::Variant> toggleAnimTree;
  gloam::Signal<gloam::Node*, bool> attention;  ///< id: the node to look at, moving
  gloam::Signal<> endLights;
  gloam::Signal<std::string, std::string, std::string> changeText;  ///< object, type, newText
  /// object key, audio file under "Audio/", pitch factor, volume in dB.
  gloam::Signal<std::string, std::string, double, double> playSound;
  gloam::Signal<> intruderDoors;
  gloam::Signal<std::string> doorBurst;                   ///< door key
  gloam::Signal<std::string> changeScene;                 ///< path_to_scene: a scene resource
  gloam::Signal<gloam::Node*, gloam::Variant> inVehicle;  ///< vehicle, status (flag or nil)
  gloam::Signal<gloam::Node*> getPlayer;                  ///< requester
  gloam::Signal<std::string, gloam::Node*> getNPC;        ///< requestedNPC key, querent

  void emitFocusButton(const std::string& buttonID) { focusButton.emit(buttonID); }
  void emitDebugValues(bool value) { debugValues.emit(value); }
  void emitStepsSFX(const std::string& id) { stepsSFX.emit(id); }
  void emitToggleEffects(bool buttonPressed) { toggleEffects.emit(buttonPressed); }
  void emitToggleAA(bool buttonPressed) { toggleAA.emit(buttonPressed); }
  void emitSetBrightness(double value) { setBrightness.emit(value); }
  void emitPlayAnimation(gloam::Node* clickedObject) { playAnimation.emit(clickedObject); }
  void emitPlayAnimationDirect(const std::string& node, const std::string& anim = "RESET") {
    playAnimationDirect.emit(node, anim);
  }
  void emitTasks(const gloam::Variant& id) { Tasks.emit(id); }
  void emitInvisRange(bool occupied) { invisRange.emit(occupied); }
  void emitMoveNPC(const std::string& npc, const gloam::Variant& location = gloam::Vec3(0.0f),
                   gloam::Vec3 angle = gloam::Vec3(0.0f)) {
    moveNPC.emit(npc, location, angle);
  }
  void emitKillNPC(const std::string& npc) { killNPC.emit(npc); }
  void emitChasePlayer(const std::string& npc) { chasePlayer.emit(npc); }
  void emitWalkKiller(const std::string& npc) { walkKiller.emit(npc); }
  void emitTakeawayLights(int id = 0) { takeawayLights.emit(id); }
  void emitDisableCollision(const std::string& object = "NONE", const gloam::Variant& status = "toggle",
                            bool parentVisibleToggle = false) {
    disableCollision.emit(object, status, parentVisibleToggle);
  }
  void emitDoorClose() { doorClose.emit(); }
  void emitSetConversation(const std::string& objectName, int conversationID) {
    setConversation.emit(objectName, conversationID);
  }
  void emitChangeVisible(bool status, const std::string& node) { changeVisible.emit(status, node); }
  void emitToggleAnimTree(const std::string& node, const gloam::Variant& status = "toggle",
                          const gloam::Variant& anim = gloam::Variant()) {
    toggleAnimTree.emit(node, status, anim);
  }
  void emitAttention(gloam::Node* id, bool moving = false) { attention.emit(id, moving); }
  void emitEndLights() { endLights.emit(); }
  void emitChangeText(const std::string& object, const std::string& type = "context", const std::string& newText = "") {
    changeText.emit(object, type, newText);
  }
  void emitPlaySound(const std::string& object, const std::string& audio = "", double pitch = 1.0,
                     double volume = 0.0) {
    playSound.emit(object, audio, pitch, volume);
  }
  void emitIntruderDoors() { intruderDoors.emit(); }
  void emitDoorBurst(const std::string& door) { doorBurst.emit(door); }
  void emitChangeScene(const std::string& pathToScene) { changeScene.emit(pathToScene); }
  void emitInVehicle(gloam::Node* vehicle, const gloam::Variant& status = gloam::Variant()) {
    inVehicle.emit(vehicle, status);
  }
  void emitGetPlayer(gloam::Node* requester) { getPlayer.emit(requester); }
  void emitGetNPC(const std::string& requestedNPC, gloam::Node* querent) { getNPC.emit(requestedNPC, querent); }
};

}  // namespace pzq
