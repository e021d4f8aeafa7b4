/*
 * Steps radios through their stations and flips light switches, working on child nodes found by
 * name. A press goes through stepRadio, which silences the old station, starts the tuning noise
 * and arms the Tune timer; when that fires, radioTuned brings the station in. The station number
 * lives in the radio's radioStation and is read again when the timer fires. A switch's state is
 * read from its on mesh, so lights, text and meshes have to change together.
 */
#include "game/world/radio_actions.h"

#include <cmath>
#include <memory>

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/singletons.h"
#include "game/dialogue/object_text.h"
#include "game/player/player.h"
#include "game/world/world_nodes.h"
#include "game/world/world_texts.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/render/light_3d.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"

namespace pzq {

namespace {

constexpr int kStations = 3;
constexpr float kSwitchDb = -12.0f;
constexpr float kSwitchOnPitch = 0.85f;

void startStation(gloam::Node* player, int station) {
  withSoundPlayer(player, [station](auto& sound) {
    // The stream goes first, because streamLength on the next line must measure the new station.
    sound.setStream(stationSound(station));
    sound.play(liveStationPosition(*sound.tree(), sound.streamLength()));
  });
}

void silence(gloam::Node* player, bool clearSound) {
  withSoundPlayer(player, [clearSound](auto& sound) {
    sound.stop();
    if (clearSound) sound.setStream("");
  });
}

void startTuning(ObjectText& radio) {
  withSoundPlayer(radio.findChild("Tune"), [](auto& tune) {
    tune.setStream(kTuneSound);
    tune.play();
  });
}

// The station comes in when Tune/Timer fires; the radio listens for that one firing only, so a
// repeating timer or a later tuning never runs the handler twice.
void startTuneTimer(ObjectText& radio) {
  gloam::Node* tune = radio.findChild("Tune");
  auto* timer = tune ? dynamic_cast<gloam::Timer*>(tune->findChild("Timer")) : nullptr;
  if (!timer) return;
  // The id exists only after connect returns, yet the handler needs it to disconnect itself, so
  // both share it through this pointer.
  auto connection = std::make_shared<gloam::ConnectionId>();
  gloam::NodeRef<ObjectText> tuned(&radio);
  *connection = timer->timeout.connect(&radio, [timer, connection, tuned] {
    timer->timeout.disconnect(*connection);
    if (ObjectText* object = tuned.get()) radioTuned(*object);
  });
  timer->start();
}

// From 2 the step gives 3; from 3 it would give 4, beyond kStations, and wraps to 0, which is off.
int nextStation(int station) { return station + 1 > kStations ? 0 : station + 1; }

/// One press of a radio whose station player is `stationPlayer`.
void stepRadio(ObjectText& radio, gloam::Node* stationPlayer, bool clearSound) {
  radio.radioStation = nextStation(radio.radioStation);
  silence(stationPlayer, clearSound);
  // Off is silent at once: the tail of the last tuning noise goes too.
  if (radio.radioStation == 0) silence(radio.findChild("Tune"), false);
  if (radio.radioStation != 0) {
    startTuning(radio);
    // Sets the busy marker; radioTuned toggles it a second time to clear it, so the two calls must
    // stay paired.
    radio.toggleTilda();
    startTuneTimer(radio);
  }
  setNodeText(radio.findChild("context"), radioContext(global(radio).worldTexts(), radio.radioStation));
}

void playClick(gloam::Node* player) {
  withSoundPlayer(player, [](auto& sound) { sound.play(); });
}

// Lights held by a switch's "Light" child: the child itself and any light below it.
void setLightsShown(gloam::Node& holder, bool shown) {
  // The holder need not be a light itself; the walk goes on through all its descendants.
  if (auto* light = dynamic_cast<gloam::Light3D*>(&holder)) light->setVisible(shown);
  for (const auto& child : holder.children()) setLightsShown(*child, shown);
}

void setMeshShown(gloam::Node& shape, const char* mesh, bool shown) {
  if (auto* node = dynamic_cast<gloam::Node3D*>(shape.findChild(mesh))) node->setVisible(shown);
}

bool meshShown(const gloam::Node& shape, const char* mesh) {
  auto* node = dynamic_cast<const gloam::Node3D*>(shape.findChild(mesh));
  return node && node->visible();
}

gloam::Node* switchShape(const ObjectText& lightSwitch) {
  for (const auto& child : lightSwitch.children())
    if (nameHasKey(child->name(), "Collision")) return child.get();
  return nullptr;
}

}  // namespace

std::string stationSound(int station) { return "Audio/radio_" + std::to_string(station) + ".mp3"; }

std::string radioContext(const TextTable& worldTexts, int station) {
  if (station == 0) return worldTexts.text("turnOn");
  // The word tells what the next press does: after station 3 comes off, hence turnOff.
  return worldTexts.text(station == kStations ? "turnOff" : "tuneRadio");
}

double liveStationPosition(const gloam::SceneTree& tree, double lengthSeconds) {
  // fmod by zero would give NaN. With a length of 180 seconds and a game time of 400, the station
  // comes in at 40.
  if (lengthSeconds <= 0.0) return 0.0;
  return std::fmod(tree.time(), lengthSeconds);
}

void carRadioAction(ObjectText& radio) {
  gloam::Node* car = radio.parent() ? radio.parent()->parent() : nullptr;
  if (car) playClick(car->findChild("LightSFX"));
  stepRadio(radio, radio.findChild("Radio"), false);
  // The car resumes its radio after the engine restarts, so it keeps the station too.
  if (car) gloam::setProperty(*car, "radioStation", radio.radioStation);
}

void houseRadioAction(ObjectText& radio) {
  if (Player* player = radio.player.get())
    if (gloam::Node* torch = player->torch()) playClick(torch->findChild("TorchSFX"));
  stepRadio(radio, radio.findChild("HouseRadioONCE"), true);
}

void radioTuned(ObjectText& radio) {
  radio.toggleTilda();
  // Radio is tried first, so one handler serves car and house alike.
  gloam::Node* station = radio.findChild("Radio");
  startStation(station ? station : radio.findChild("HouseRadioONCE"), radio.radioStation);
}

void lightSwitchAction(ObjectText& lightSwitch) {
  gloam::Node* shape = switchShape(lightSwitch);
  // Decided before the loop flips the meshes; without a shape the press counts as switching off.
  const bool on = shape && !meshShown(*shape, "on");
  setNodeText(lightSwitch.findChild("context"), worldText(lightSwitch, on ? "turnOff" : "turnOn"));
  withSoundPlayer(lightSwitch.findChild("SwitchSFX"), [on](auto& sound) {
    sound.setVolumeDb(kSwitchDb);
    sound.setPitchScale(on ? kSwitchOnPitch : 1.0f);
    sound.play();
  });
  for (const auto& child : lightSwitch.children()) {
    if (nameHasKey(child->name(), "Light")) setLightsShown(*child, on);
    if (nameHasKey(child->name(), "Collision")) {
      // Each mesh flips by its own state, so the shape must start with exactly one of the two
      // shown.
      setMeshShown(*child, "on", !meshShown(*child, "on"));
      setMeshShown(*child, "off", !meshShown(*child, "off"));
    }
  }
}

void endingLights(ObjectText& object) {
  if (!nameHasKey(object.name(), "Switch")) return;
  // Lights and meshes are set outright here, not flipped, so the result does not depend on how the
  // player left the switch.
  const bool staysOn = nameHasKey(object.name(), "Kitchen") || nameHasKey(object.name(), "Porch");
  for (const auto& child : object.children()) {
    if (nameHasKey(child->name(), "Light")) {
      setLightsShown(*child, staysOn);
      // Reached only through a Light child, so a switch without one keeps its texts.
      setNodeText(object.findChild("context"), worldText(object, staysOn ? "turnOff" : "turnOn"));
      if (!staysOn) setNodeText(object.getNode("Conversation1/Text1"), worldText(object, "deadSwitch"));
    }
    if (nameHasKey(child->name(), "Collision")) {
      setMeshShown(*child, "on", staysOn);
      setMeshShown(*child, "off", !staysOn);
    }
  }
}

}  // namespace pzq
