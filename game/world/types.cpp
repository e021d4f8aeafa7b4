// Registers the world subsystem's components by name for the scene files, and its
// automation commands.
#include <cmath>

#include "game/core/signal_bus.h"
#include "game/game_types.h"
#include "game/world/change_text.h"
#include "game/world/door_animator.h"
#include "game/world/force_animations.h"
#include "game/world/invis_range.h"
#include "game/world/location_area.h"
#include "game/world/mesh_visibility.h"
#include "game/world/play_sound.h"
#include "game/world/random_sound.h"
#include "game/world/sound_commands.h"
#include "game/world/step_sfx.h"
#include "game/world/step_sfx_npc.h"
#include "game/world/takeaway_lights.h"
#include "game/world/toggle_collision.h"
#include "gloam/app/script_runner.h"
#include "gloam/core/text_form.h"
#include "gloam/render/mesh_instance_3d.h"

namespace pzq {

void registerWorldTypes(gloam::ClassRegistry& classes) {
  classes.add<ToggleCollision>();
  classes.add<MeshVisibility>();
  classes.add<InvisRange>();
  classes.add<ChangeText>();
  classes.add<ForceAnimations>();
  classes.add<TakeawayLights>();
  classes.add<DoorAnimator>();
  classes.add<PlaySound>();
  classes.add<LocationArea>();
  classes.add<StepSfx>();
  classes.add<StepSfxNpc>();
  classes.add<RandomSound>();
}

namespace {

/// `emit EVENT ARGS...`: sends a bus event as the story would. Every argument is given; a word
/// starting with "/root" is that node, any other word a value of the text form (a bare word a text).
bool emitEvent(gloam::Engine& engine, const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) return error = "usage: emit EVENT ARGS...", false;
  auto* bus = dynamic_cast<SignalBus*>(engine.tree().root().findChild("SignalBus"));
  const gloam::SignalInfo* event = bus ? bus->classInfo().findSignal(args[0]) : nullptr;
  if (!event) return error = "no event '" + args[0] + "'", false;
  std::vector<gloam::Variant> values;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i].starts_with("/root")) {
      gloam::Node* node = engine.scripts().findNode(args[i]);
      if (!node) return error = "no node '" + args[i] + "'", false;
      values.emplace_back(static_cast<const gloam::Object*>(node));
      continue;
    }
    gloam::ParseResult parsed = gloam::text_form::parse(args[i]);
    values.push_back(parsed.ok() ? parsed.value : gloam::Variant(args[i]));
  }
  if (!event->get(*bus).emitVariant(values)) return error = "event '" + args[0] + "' refused its arguments", false;
  return true;
}

/// `expectshader PATH PARAM VALUE`: the shader parameter PARAM of the first surface of the mesh
/// at PATH is VALUE (the text form; numbers within a millionth), as the parking markers' colours.
bool expectShader(gloam::Engine& engine, const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 3) return error = "usage: expectshader PATH PARAM VALUE", false;
  auto* mesh = dynamic_cast<gloam::MeshInstance3D*>(engine.scripts().findNode(args[0]));
  if (!mesh) return error = "no mesh '" + args[0] + "'", false;
  const gloam::Material* material = mesh->surfaceMaterial(0);
  if (!material) return error = "'" + args[0] + "' has no surface", false;
  const gloam::Variant& seen = material->shaderParameter(args[1]);
  const gloam::ParseResult want = gloam::text_form::parse(args[2]);
  if (!want.ok()) return error = "cannot read '" + args[2] + "'", false;
  const bool same = seen.isNumber() && want.value.isNumber() ? std::abs(seen.asFloat() - want.value.asFloat()) < 1e-6
                                                             : seen == want.value;
  if (!same) error = args[1] + " is " + gloam::text_form::write(seen);
  return same;
}

}  // namespace

void addWorldCommands(gloam::Engine& engine) {
  engine.scripts().addCommand(
      "emit", [&engine](const auto& args, std::string& error) { return emitEvent(engine, args, error); });
  engine.scripts().addCommand(
      "expectshader", [&engine](const auto& args, std::string& error) { return expectShader(engine, args, error); });
  addSoundCommands(engine);
}

}  // namespace pzq
