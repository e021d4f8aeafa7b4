/*
 * Registers script commands that emit an attention event, measure how far a node has moved and
 * compare an evaluated expression with an expected value. The handlers return true on success, or
 * false after writing the reason into the error string. The marking and travel commands share one
 * table of positions keyed by the path text, so a mark has to be taken before a distance can be
 * checked, with the path spelled the same way.
 */
#include "game/player/player_commands.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/app/engine.h"
#include "gloam/app/script_runner.h"
#include "gloam/core/text_form.h"
#include "gloam/scene/node3d.h"

namespace pzq {
namespace {

using Args = std::vector<std::string>;
using Marks = std::map<std::string, gloam::Vec3, std::less<>>;

// The cast gives null both for a missing node and for a node of another type, so the two cases
// share one error.
gloam::Node3D* placed(gloam::Engine& engine, const std::string& path, std::string& error) {
  auto* node = dynamic_cast<gloam::Node3D*>(engine.scripts().findNode(path));
  if (!node) error = "no 3D node '" + path + "'";
  return node;
}

// Accepts the text only when strtod consumed all of it: "1.5" passes, while "" and "1.5m" fail.
bool readNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0';
}

// Numbers and vectors as points of a common space, so one distance serves both.
bool asPoint(const gloam::Variant& value, gloam::Vec3& out) {
  // A number is laid on the x axis, so the distance between 3 and 5 comes out as their plain
  // difference, 2.
  if (value.isNumber()) return out = gloam::Vec3(static_cast<float>(value.asFloat()), 0.0f, 0.0f), true;
  if (value.type() == gloam::Variant::Type::Vector3) return out = value.asVec3(), true;
  return false;
}

bool attention(gloam::Engine& engine, const Args& a, std::string& e) {
  // The comma operator stores the message first and then yields false as the result.
  if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "moving"))
    return e = "usage: attention PATH [moving]", false;
  gloam::Node* target = engine.scripts().findNode(a[0]);
  if (!target) return e = "no node '" + a[0] + "'", false;
  // A second argument can only be "moving" by now, so the count alone gives the flag.
  signalBus(*target).emitAttention(target, a.size() == 2);
  return true;
}

bool travel(gloam::Engine& engine, const Marks& marks, const Args& a, std::string& e) {
  double metres = 0, tolerance = 0;
  if (a.size() != 3 || !readNumber(a[1], metres) || !readNumber(a[2], tolerance))
    return e = "usage: expecttravel PATH METRES TOLERANCE", false;
  auto mark = marks.find(a[0]);
  if (mark == marks.end()) return e = "no mark for '" + a[0] + "'", false;
  gloam::Node3D* node = placed(engine, a[0], e);
  if (!node) return false;
  gloam::Vec3 moved = node->globalPosition() - mark->second;
  // Height is dropped before measuring, so a move of (3, 2, 4) counts as 5 m.
  moved.y = 0.0f;
  const double seen = glm::length(moved);
  if (std::abs(seen - metres) <= tolerance) return true;
  e = "expected " + a[1] + " m within " + a[2] + ", saw " + std::to_string(seen) + " m";
  return false;
}

bool close(gloam::Engine& engine, const Args& a, std::string& e) {
  double tolerance = 0;
  if (a.size() != 3 || !readNumber(a[2], tolerance)) return e = "usage: expectclose EXPR VALUE TOLERANCE", false;
  gloam::Variant seen;
  if (!engine.scripts().evaluate(a[0], seen, e)) return false;
  // The expected value is only parsed as text, while the first argument is evaluated as an
  // expression.
  const gloam::ParseResult wanted = gloam::text_form::parse(a[1]);
  gloam::Vec3 s, w;
  if (!wanted.ok() || !asPoint(seen, s) || !asPoint(wanted.value, w))
    return e = "expectclose compares numbers or vectors", false;
  if (glm::distance(s, w) <= tolerance) return true;
  e = "expected within " + a[2] + " of " + a[1] + ", saw " + gloam::text_form::write(seen);
  return false;
}

}  // namespace

void addLookAndTravelCommands(gloam::Engine& engine) {
  // The lambdas hold shared ownership of the table, which keeps it alive after this function
  // returns.
  auto marks = std::make_shared<Marks>();
  gloam::ScriptRunner& scripts = engine.scripts();
  scripts.addCommand("attention", [&engine](const Args& a, std::string& e) { return attention(engine, a, e); });
  scripts.addCommand("markposition", [&engine, marks](const Args& a, std::string& e) {
    if (a.size() != 1) return e = "usage: markposition PATH", false;
    gloam::Node3D* node = placed(engine, a[0], e);
    // Marking the same path again replaces the earlier position.
    if (node) (*marks)[a[0]] = node->globalPosition();
    return node != nullptr;
  });
  scripts.addCommand("expecttravel",
                     [&engine, marks](const Args& a, std::string& e) { return travel(engine, *marks, a, e); });
  scripts.addCommand("expectclose", [&engine](const Args& a, std::string& e) { return close(engine, a, e); });
}

}  // namespace pzq
