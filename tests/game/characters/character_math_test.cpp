/*
 * Checks the helpers that turn and name characters, with tables of inputs and tolerances rather
 * than a running scene. The turning helpers are judged by their effect: an angle is made into a
 * matrix, +Z is sent through it, and the result is compared with the wanted direction. That ties
 * them to the matrix convention of the scene code instead of to one set of angles.
 */
#include "game/characters/character_math.h"

#include <gtest/gtest.h>

#include <numbers>

#include "gloam/scene/node3d.h"

namespace pzq {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(CharacterMath, AnglesInterpolateAlongTheShorterWay) {
  struct Case {
    double from, to, weight, expected;
  };
  // The result is compared as a plain number, so pi and -pi count as different although they are
  // the same direction. A blend that starts near pi must end at pi, and one that starts near -pi
  // at -pi. In the last row 0.15 of the way from 0 to -0.75 gives -0.1125.
  const Case cases[] = {
      {0.0, 1.0, 0.25, 0.25},
      {1.0, 0.0, 0.5, 0.5},
      // Across the seam at ±pi the short way is 0.2 rad, not 2 pi - 0.2.
      {kPi - 0.1, -kPi + 0.1, 0.5, kPi},
      {-kPi + 0.1, kPi - 0.1, 0.5, -kPi},
      // Targets a full turn away are the same direction.
      {0.3, 0.3 + 2.0 * kPi, 0.5, 0.3},
      {0.0, -0.75, 0.15, -0.1125},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(lerpAngle(c.from, c.to, c.weight), c.expected, 1e-9) << c.from << " -> " << c.to;
}

TEST(CharacterMath, FloorAreaIsTheNameFromItsTenthCharacter) {
  // The cut goes by position, not by prefix: "Floor_HouseKitchen" loses its first nine characters,
  // "Floor_Hou", and leaves "seKitchen". A name of nine characters or fewer gives an empty text.
  const std::pair<const char*, const char*> cases[] = {{"floorAreaHouse", "House"},
                                                       {"floorAreaTakeaway", "Takeaway"},
                                                       {"floorArea", ""},
                                                       {"short", ""},
                                                       {"Floor_HouseKitchen", "seKitchen"}};
  for (const auto& [name, area] : cases) EXPECT_EQ(locationFromFloorName(name), area) << name;
}

TEST(CharacterMath, FacingYawTurnsPlusZAlongTheMotion) {
  // A figure faces +Z at yaw 0; each motion must end up along the figure's +Z.
  const gloam::Vec3 motions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 2}};
  for (gloam::Vec3 motion : motions) {
    // facingYaw gives radians while the matrix helper takes degrees, hence the conversion.
    const gloam::Mat4 turn =
        gloam::eulerDegreesToMatrix({0.0f, static_cast<float>(glm::degrees(facingYaw(motion))), 0.0f});
    // With w at 0 the vector is a direction, so a translation in the matrix could not shift it.
    const gloam::Vec3 facing = gloam::Vec3(turn * gloam::Vec4(0, 0, 1, 0));
    // The dot product of two unit vectors reaches 1 only when they point the same way. The motion
    // has to be normalised first, as {-1, 0, 2} is longer than 1.
    EXPECT_NEAR(glm::dot(facing, glm::normalize(motion)), 1.0f, 1e-5f);
  }
}

TEST(CharacterMath, DirectionOfANullVectorIsZero) {
  EXPECT_EQ(directionOf(gloam::Vec3(0.0f)), gloam::Vec3(0.0f));
  EXPECT_NEAR(glm::length(directionOf({3, 0, 4})), 1.0f, 1e-6f);
}

TEST(CharacterMath, FaceTowardsPointsPlusZAtTheTargetInTheParentsFrame) {
  struct Case {
    gloam::Vec3 parentTurn, position, target;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1.6f, 0}, {0, 1.6f, 5}},
      {{0, 0, 0}, {0, 1.6f, 0}, {3, 0.5f, -2}},
      {{0, 90, 0}, {1, 1.6f, 1}, {-4, 1.2f, 3}},
      {{0, -160, 0}, {0, 1.7f, 0}, {0.5f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    const gloam::Mat4 parent = gloam::eulerDegreesToMatrix(c.parentTurn);
    const gloam::Vec3 local = faceTowards(parent, c.position, c.target);
    // The parent's turn is applied last, as in the scene tree, so the local angles must already
    // make up for it. Rows with a turned parent fail if the target is taken in world space.
    const gloam::Vec3 facing = gloam::Vec3(parent * gloam::eulerDegreesToMatrix(local) * gloam::Vec4(0, 0, 1, 0));
    EXPECT_NEAR(glm::dot(facing, glm::normalize(c.target - c.position)), 1.0f, 1e-4f);
    EXPECT_NEAR(local.z, 0.0f, 1e-3f) << "no roll";
  }
}

}  // namespace
}  // namespace pzq
