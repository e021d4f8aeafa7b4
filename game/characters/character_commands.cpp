/*
 * Adds two script commands that check where nodes are in the world. Each handler checks its
 * arguments, resolves nodes or properties through the engine's script runner and compares the
 * measured value with the wanted one. A false return comes with a message in error, whether the
 * usage was wrong, a node was not found or the check did not hold.
 */
#include "game/characters/character_commands.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "gloam/app/engine.h"
#include "gloam/app/script_runner.h"
#include "gloam/scene/node3d.h"

namespace pzq {
namespace {

using Args = std::vector<std::string>;

// The whole text has to be a number: "1.5m" is refused because parsing stops at the m, and ""
// because nothing was parsed.
bool number(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end && *end == '\0' && end != text.c_str();
}

gloam::Node3D* placed(gloam::Engine& engine, const std::string& path, std::string& error) {
  auto* node = dynamic_cast<gloam::Node3D*>(engine.scripts().findNode(path));
  // A path that finds nothing and a node of another type end in the same message, as the cast
  // gives null for both.
  if (!node) error = "no 3D node '" + path + "'";
  return node;
}

std::string describe(gloam::Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The return value tells whether the operator is known, and the outcome goes into result, so a
// failed check and a bad operator get different messages.
bool compare(float seen, const std::string& op, float wanted, bool& result) {
  if (op == "<")
    result = seen < wanted;
  else if (op == "<=")
    result = seen <= wanted;
  else if (op == ">")
    result = seen > wanted;
  else if (op == ">=")
    result = seen >= wanted;
  else
    return false;
  return true;
}

// A node's global position, or with PATH:PROPERTY a vector property of it.
bool measured(gloam::Engine& engine, const std::string& expression, gloam::Vec3& out, std::string& error) {
  if (expression.find(':') == std::string::npos) {
    gloam::Node3D* node = placed(engine, expression, error);
    if (node) out = node->globalPosition();
    return node != nullptr;
  }
  gloam::Variant value;
  if (!engine.scripts().evaluate(expression, value, error)) return false;
  if (value.type() != gloam::Variant::Type::Vector3) return error = expression + " is not a vector", false;
  out = value.asVec3();
  return true;
}

// "*" leaves a component out of the comparison.
bool component(const std::string& text, float& value, bool& used) {
  used = text != "*";
  // For "*" the value is left as it was, so the error text shows 0 for that component.
  return !used || number(text, value);
}

bool expectNear(gloam::Engine& engine, const Args& args, std::string& error) {
  gloam::Vec3 wanted(0.0f);
  bool used[3] = {};
  float tolerance = 0.0f;
  // The count is tested first, which keeps the indexing of args within bounds.
  if (args.size() != 5 || !component(args[1], wanted.x, used[0]) || !component(args[2], wanted.y, used[1]) ||
      !component(args[3], wanted.z, used[2]) || !number(args[4], tolerance))
    return error = "usage: expectnear PATH[:PROPERTY] X Y Z TOLERANCE (a component may be *)", false;
  gloam::Vec3 seen;
  if (!measured(engine, args[0], seen, error)) return false;
  // Components left out stay zero and add nothing to the length. Wanted 1 * 2 against a seen (1.3,
  // 9, 2.4) differs by (0.3, 0, 0.4), a length of about 0.5 whatever the height.
  gloam::Vec3 difference(0.0f);
  for (int i = 0; i < 3; ++i)
    if (used[i]) difference[i] = seen[i] - wanted[i];
  if (glm::length(difference) <= tolerance) return true;
  error = "expected within " + args[4] + " of " + describe(wanted) + ", saw " + describe(seen);
  return false;
}

bool expectDistance(gloam::Engine& engine, const Args& args, std::string& error) {
  float wanted = 0.0f;
  if (args.size() != 4 || !number(args[3], wanted)) return error = "usage: expectdistance PATH OTHER OP METRES", false;
  gloam::Node3D* a = placed(engine, args[0], error);
  // The second node is looked up only when the first was found, so the error names the first one
  // that failed and a null b covers both cases.
  gloam::Node3D* b = a ? placed(engine, args[1], error) : nullptr;
  if (!b) return false;
  const float seen = glm::distance(a->globalPosition(), b->globalPosition());
  bool holds = false;
  if (!compare(seen, args[2], wanted, holds)) return error = "unknown comparison '" + args[2] + "'", false;
  if (!holds) error = "expected a distance " + args[2] + " " + args[3] + " m, saw " + std::to_string(seen) + " m";
  return holds;
}

}  // namespace

void addCharacterCommands(gloam::Engine& engine) {
  // Both lambdas hold the engine by reference, so it has to outlive the registered commands.
  engine.scripts().addCommand(
      "expectnear", [&engine](const Args& args, std::string& error) { return expectNear(engine, args, error); });
  engine.scripts().addCommand("expectdistance", [&engine](const Args& args, std::string& error) {
    return expectDistance(engine, args, error);
  });
}

}  // namespace pzq
