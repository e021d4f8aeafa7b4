/*
 * Checks 3D nodes: how a position, rotation or scale set on one node reaches the nodes below it,
 * how world-space writes turn back into local values, and how visibility passes down. The tree
 * built by each test's TreeFixture owns the nodes, so the tests hold plain pointers. The largest
 * test reads a child's world position, applies one change and reads again.
 */
#include "gloam/scene/node3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "support/tree_fixture.h"

namespace gloam {
namespace {

// Compares by distance, so rounding below a thousandth of a unit passes. A failure does not stop
// the test.
void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_LT(glm::length(a - b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

TEST(Node3D, GlobalTransformsComposeThroughParents) {
  testing::TreeFixture f;
  auto* car = f.add<Node3D>("Car");
  car->setPosition(Vec3(10, 0, 0));
  car->setRotation(Vec3(0, 90, 0));
  auto* seat = car->add<Node3D>("Seat");
  seat->setPosition(Vec3(0, 1, -2));  // two metres ahead of the car's centre
  // The turn about Y takes the local offset (0, 1, -2) to (-2, 1, 0); adding the car's (10, 0, 0)
  // gives (8, 1, 0).
  expectNear(seat->globalPosition(), Vec3(8, 1, 0), "turned left, ahead is -X");
  expectNear(seat->forward(), Vec3(-1, 0, 0), "forward");
  // World (10, 5, 0) less the car's (10, 0, 0) is (0, 5, 0), which lies on the turn axis, so
  // undoing the rotation leaves it alone.
  seat->setGlobalPosition(Vec3(10, 5, 0));
  expectNear(seat->position(), Vec3(0, 5, 0), "local after global write");
}

TEST(Node3D, WorldTransformsFollowEveryChangeAfterBeingRead) {
  // Each change comes after the child's world position has been read once, so a transform kept
  // from before the change would show.
  struct Case {
    const char* what;
    std::function<void(Node3D& car, Node& mount, Node3D& seat, Node3D& trailer)> change;
    Vec3 want;
  };
  // Without a change the seat stands at (10, 1, -2). Doubling the car's scale also doubles the
  // offset, giving (10, 2, -4); under the trailer at (0, 0, 10) the kept local offset gives (0, 1,
  // 8).
  const Case cases[] = {
      {"the car moves", [](Node3D& car, Node&, Node3D&, Node3D&) { car.setPosition(Vec3(20, 0, 0)); }, Vec3(20, 1, -2)},
      {"the car turns", [](Node3D& car, Node&, Node3D&, Node3D&) { car.setRotation(Vec3(0, 90, 0)); }, Vec3(8, 1, 0)},
      {"the car grows", [](Node3D& car, Node&, Node3D&, Node3D&) { car.setScale(Vec3(2)); }, Vec3(10, 2, -4)},
      {"the car is placed",
       [](Node3D& car, Node&, Node3D&, Node3D&) { car.setGlobalTransform(glm::translate(Mat4(1.0f), Vec3(0, 5, 0))); },
       Vec3(0, 6, -2)},
      {"the car moves away and back",
       [](Node3D& car, Node&, Node3D& seat, Node3D&) {
         car.setPosition(Vec3(20, 0, 0));
         // This read refreshes the world position while the car is away, so the move back must be
         // noticed too.
         expectNear(seat.globalPosition(), Vec3(20, 1, -2), "away");
         car.setPosition(Vec3(10, 0, 0));
       },
       Vec3(10, 1, -2)},
      {"the car is placed where it stands, then moves",
       [](Node3D& car, Node&, Node3D&, Node3D&) {
         car.setGlobalTransform(car.globalTransform());
         car.setPosition(Vec3(20, 0, 0));
       },
       Vec3(20, 1, -2)},
      {"the seat moves in world space",
       [](Node3D&, Node&, Node3D& seat, Node3D&) { seat.setGlobalPosition(Vec3(1, 2, 3)); }, Vec3(1, 2, 3)},
      {"the seat goes to the trailer",
       [](Node3D&, Node& mount, Node3D& seat, Node3D& trailer) { trailer.addChild(mount.removeChild(&seat)); },
       Vec3(0, 1, 8)},
      {"the seat is read apart, then goes to the trailer",
       [](Node3D&, Node& mount, Node3D& seat, Node3D& trailer) {
         // apart owns the seat while it has no parent, so the reference stays valid and its world
         // position equals its local one.
         std::unique_ptr<Node> apart = mount.removeChild(&seat);
         expectNear(seat.globalPosition(), Vec3(0, 1, -2), "apart");
         trailer.addChild(std::move(apart));
       },
       Vec3(0, 1, 8)},
  };
  for (const Case& c : cases) {
    testing::TreeFixture f;
    auto* car = f.add<Node3D>("Car");
    car->setPosition(Vec3(10, 0, 0));
    Node* mount = car->add<Node>("Mount");  // a plain node between the car and its seat
    auto* seat = mount->add<Node3D>("Seat");
    seat->setPosition(Vec3(0, 1, -2));
    auto* trailer = f.add<Node3D>("Trailer");
    trailer->setPosition(Vec3(0, 0, 10));
    expectNear(seat->globalPosition(), Vec3(10, 1, -2), c.what);
    c.change(*car, *mount, *seat, *trailer);
    expectNear(seat->globalPosition(), c.want, c.what);
    // Column 3 of the matrix holds the translation, so both ways of reading the world position
    // must agree.
    expectNear(Vec3(seat->globalTransform()[3]), c.want, c.what);
  }
}

TEST(Node3D, APoseKeepsTheValueWrittenToTheBit) {
  // -0 equals 0, but turns into other angles through atan2 further on: it must be kept.
  testing::TreeFixture f;
  auto* node = f.add<Node3D>("Node");
  // With +0 stored first, a setter that skips values equal by == would drop the -0 written next.
  node->setRotation(Vec3(0.0f));
  node->setRotation(Vec3(-0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(std::signbit(node->rotation().x));
  node->setPosition(Vec3(0.0f, -0.0f, 0.0f));
  EXPECT_TRUE(std::signbit(node->position().y));
}

TEST(Node3D, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
  const Vec3 angles[] = {Vec3(0), Vec3(30, 45, 0), Vec3(-20, 170, 10), Vec3(0, -90, 0)};
  for (Vec3 a : angles) expectNear(matrixToEulerDegrees(eulerDegreesToMatrix(a)), a, "euler");
  testing::TreeFixture f;
  auto* head = f.add<Node3D>("Head");
  head->setPosition(Vec3(1, 2, 3));
  // The target lies along +Z, opposite to the -Z an unrotated node faces, so a lookAt without
  // effect would fail.
  head->lookAt(Vec3(1, 2, 13));
  expectNear(head->forward(), Vec3(0, 0, 1), "looks along +Z");
}

TEST(Node3D, VisibilityIsInheritedAndNoticed) {
  testing::TreeFixture f;
  auto* parent = f.add<Node3D>("Mesh");
  auto* child = parent->add<Node3D>("Child");
  int notices = 0;
  parent->visibilityChanged.connect(nullptr, [&] { ++notices; });
  parent->setVisible(false);
  parent->setVisible(false);
  EXPECT_EQ(notices, 1);
  // The child's own flag stays as it was; the hidden parent shows in isVisibleInTree.
  EXPECT_TRUE(child->visible());
  EXPECT_FALSE(child->isVisibleInTree());
}

}  // namespace
}  // namespace gloam
