/*
 * Checks a skeleton made of plain nodes and an attachment that is tied to one of them by name.
 * Normally the pose runs from the animation to the bone and on to the attachment; with an override
 * it runs the other way and the bone takes the attachment's pose. The nod turns the head 60
 * degrees a second, so each expected angle follows from the time run so far.
 */
#include <gtest/gtest.h>

#include <functional>

#include "animation_fixture.h"
#include "gloam/animation/bone_attachment3d.h"
#include "gloam/animation/skeleton3d.h"

namespace gloam::testing {
namespace {

// A figure whose head nods from 0 to 60 degrees about x over one second.
struct FigureFixture : AnimationFixture {
  FigureFixture() {
    auto skeleton = std::make_unique<Skeleton3D>();
    skeleton->setName("Skeleton");
    body = skeleton->add<Node3D>("Body");
    head = body->add<Node3D>("Head");
    // Set before the skeleton joins the scene; this height is the rest position that the reset
    // test expects back.
    head->setPosition(Vec3(0, 1.6f, 0));
    turnHead = skeleton->add<BoneAttachment3D>();
    turnHead->setName("turnHead");
    turnHead->bone = "Head";
    // The unique_ptr is given away here, so the skeleton is reached through the returned pointer
    // from now on.
    skel = static_cast<Skeleton3D*>(scene->addChild(std::move(skeleton)));
    animations(R"(
- name: nod
  length: 1
  tracks: [{path: 'Skeleton/Body/Head:rotation', keys: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [60, 0, 0]}]}]
)");
    player->play("nod");
  }
  Skeleton3D* skel;
  Node3D* body;
  Node3D* head;
  BoneAttachment3D* turnHead;
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(Skeleton, ItsBonesAreItsNode3DDescendantsButNotAttachments) {
  FigureFixture f;
  EXPECT_EQ(f.skel->boneNames(), (std::vector<std::string>{"Body", "Head"}));
  EXPECT_EQ(f.skel->findBone("Head"), f.head);
  EXPECT_EQ(f.turnHead->boneNode(), f.head);
}

TEST(Skeleton, ResetPutsTheRestPoseBack) {
  FigureFixture f;
  f.run(0.5);
  f.skel->resetToRest();
  expectNear(f.head->rotation(), Vec3(0));
  expectNear(f.head->position(), Vec3(0, 1.6f, 0));
}

TEST(BoneAttachment, FollowsTheAnimatedBone) {
  FigureFixture f;
  f.run(0.5);
  expectNear(f.turnHead->globalPosition(), f.head->globalPosition());
  expectNear(f.turnHead->rotation(), Vec3(30, 0, 0));
}

// By the end the nod alone would have the head at 30 degrees about x; only the override's 45 about
// y may show.
TEST(BoneAttachment, AnOverrideWinsOverTheAnimation) {
  FigureFixture f;
  f.run(0.25);
  f.turnHead->setOverrideRotation(Vec3(0, 45, 0));
  f.run(0.25);
  expectNear(f.head->rotation(), Vec3(0, 45, 0));
}

struct ReleaseCase {
  const char* name;
  bool animationStillPlays;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleasedOverride : public ::testing::TestWithParam<ReleaseCase> {};

// The nod runs on beneath the override, so 0.25 + 0.25 s puts the head at 30 degrees on release.
// Another 0.25 s brings 45 if it plays, and no change if it is paused.
TEST_P(ReleasedOverride, ShowsTheAnimatedPoseAtOnce) {
  FigureFixture f;
  f.run(0.25);
  f.turnHead->setOverrideRotation(Vec3(0, 45, 0));
  f.run(0.25);
  if (!GetParam().animationStillPlays) f.player->pause();
  f.turnHead->clearOverride();
  expectNear(f.head->rotation(), Vec3(30, 0, 0));  // the nod at half way, before any further frame
  expectNear(f.turnHead->rotation(), Vec3(30, 0, 0));
  f.run(0.25);
  expectNear(f.head->rotation(), GetParam().animationStillPlays ? Vec3(45, 0, 0) : Vec3(30, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Release, ReleasedOverride,
                         ::testing::Values(ReleaseCase{"whilePlaying", true},
                                           ReleaseCase{"afterThePlayerStopped", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BoneAttachment, ABoneThatStaysStillIsStillFollowed) {
  // The nod is paused, so the head stays where it is while something else moves.
  struct Case {
    const char* what;
    std::function<void(FigureFixture&)> change;
  };
  const Case cases[] = {
      {"code moves the attachment", [](FigureFixture& f) { f.turnHead->setPosition(Vec3(3, 0, 0)); }},
      {"the body under the head turns", [](FigureFixture& f) { f.body->setRotation(Vec3(0, 90, 0)); }},
      {"the whole figure moves", [](FigureFixture& f) { f.skel->setPosition(Vec3(0, 0, 5)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FigureFixture f;
    f.run(0.5);
    f.player->pause();
    // Frames without any change to the bone come first, so the attachment must catch up even when
    // the animation gives it no cause.
    f.run(0.25);
    c.change(f);
    f.step();
    expectNear(f.turnHead->globalPosition(), f.head->globalPosition());
    expectNear(f.turnHead->globalRotation(), f.head->globalRotation());
  }
}

TEST(BoneAttachment, CodeMayAimTheAttachmentItself) {
  FigureFixture f;
  f.player->pause();
  // From here the head follows the attachment; the player is paused, and one frame carries the aim
  // over.
  f.turnHead->setOverridePose(true);
  f.turnHead->lookAt(f.turnHead->globalPosition() + Vec3(1, 0, 0));
  f.step();
  expectNear(f.head->globalRotation(), f.turnHead->globalRotation());
  expectNear(f.head->forward(), Vec3(1, 0, 0));
}

}  // namespace
}  // namespace gloam::testing
