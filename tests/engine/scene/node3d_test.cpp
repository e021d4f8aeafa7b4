#include "gloam/scene/node3d.h"

#include <gtest/gtest.h>

#include "support/tree_fixture.h"

namespace gloam {
namespace {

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
  expectNear(seat->globalPosition(), Vec3(8, 1, 0), "turned left, ahead is -X");
  expectNear(seat->forward(), Vec3(-1, 0, 0), "forward");
  seat->setGlobalPosition(Vec3(10, 5, 0));
  expectNear(seat->position(), Vec3(0, 5, 0), "local after global write");
}

TEST(Node3D, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
  const Vec3 angles[] = {Vec3(0), Vec3(30, 45, 0), Vec3(-20, 170, 10), Vec3(0, -90, 0)};
  for (Vec3 a : angles) expectNear(matrixToEulerDegrees(eulerDegreesToMatrix(a)), a, "euler");
  testing::TreeFixture f;
  auto* head = f.add<Node3D>("Head");
  head->setPosition(Vec3(1, 2, 3));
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
  EXPECT_TRUE(child->visible());
  EXPECT_FALSE(child->isVisibleInTree());
}

}  // namespace
}  // namespace gloam
