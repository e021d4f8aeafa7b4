// Lights: properties by name, distance falloff, the spot cone and the choice of lights per object.
#include <gtest/gtest.h>

#include <cmath>

#include "gloam/render/light_selection.h"
#include "gloam/render/omni_light_3d.h"
#include "gloam/render/spot_light_3d.h"

namespace gloam {
namespace {

TEST(Light3D, PropertiesAreReachableByName) {
  SpotLight3D torch;
  // Here a double and on the next line an int go into float fields, so numbers are converted to
  // the field's type.
  ASSERT_TRUE(setProperty(torch, "energy", 12.0));
  ASSERT_TRUE(setProperty(torch, "spotAngle", 30));
  ASSERT_TRUE(setProperty(torch, "color", Color{1, 0.9f, 0.8f, 1}));
  ASSERT_TRUE(setProperty(torch, "visible", false));
  EXPECT_FLOAT_EQ(torch.energy, 12.0f);
  EXPECT_FLOAT_EQ(torch.spotAngle, 30.0f);
  EXPECT_FLOAT_EQ(torch.color.g, 0.9f);
  EXPECT_FALSE(torch.visible());
  // Text for a number is refused, and the value set earlier stays as it was.
  EXPECT_FALSE(setProperty(torch, "energy", "bright"));
  EXPECT_FLOAT_EQ(torch.energy, 12.0f);
}

TEST(Light3D, FalloffShrinksWithDistanceAndEndsAtTheRange) {
  OmniLight3D lamp;
  lamp.energy = 4.0f;
  lamp.range = 8.0f;
  // A bare inverse square would divide by zero at the lamp itself, so the value there must at
  // least be finite.
  float previous = lamp.falloff(0.0f);
  EXPECT_TRUE(std::isfinite(previous));
  // Steps of 0.5 are exact in binary, so the last distance tried is 7.5 and the range itself is
  // left to the exact checks below.
  for (float d = 0.5f; d < 8.0f; d += 0.5f) {
    const float now = lamp.falloff(d);
    EXPECT_LT(now, previous) << d;
    EXPECT_GT(now, 0.0f) << d;
    previous = now;
  }
  // Exactly zero, so that leaving out a light beyond its range changes nothing in the picture.
  EXPECT_EQ(lamp.falloff(8.0f), 0.0f);
  EXPECT_EQ(lamp.falloff(20.0f), 0.0f);
  // Nearly inverse square away from the lamp: twice the distance, about a quarter of the light.
  EXPECT_NEAR(lamp.falloff(4.0f) / lamp.falloff(2.0f), 0.25f, 0.03f);
}

TEST(SpotLight3D, ConeIsFullInsideSoftAtTheEdgeAndDarkOutside) {
  SpotLight3D torch;
  torch.spotAngle = 30.0f;
  torch.spotSoftness = 0.5f;  // fades from 15 to 30 degrees
  EXPECT_FLOAT_EQ(torch.coneFactor(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(torch.coneFactor(14.0f), 1.0f);
  // Halfway through the fade from 15 to 30 degrees. The wide bounds leave the shape of the curve
  // open as long as it is neither full nor dark.
  const float mid = torch.coneFactor(22.5f);
  EXPECT_GT(mid, 0.2f);
  EXPECT_LT(mid, 0.8f);
  EXPECT_FLOAT_EQ(torch.coneFactor(30.5f), 0.0f);
  torch.spotSoftness = 0.0f;
  // Without softness the fade has no width, and the light stays full right up to the edge of the
  // cone.
  EXPECT_FLOAT_EQ(torch.coneFactor(29.0f), 1.0f);
}

TEST(LightSelection, KeepsTheStrongestWithinRangeDirectionalFirst) {
  std::vector<LightCandidate> lights;
  // 64 lamps along the X axis, 1 m apart, all reaching 10 m.
  for (int i = 0; i < 64; ++i)
    lights.push_back({LightKind::Omni, Vec3(static_cast<float>(i), 0, 0), 10.0f, 1.0f, 2.0f});
  lights.push_back({LightKind::Directional, Vec3(0), 0.0f, 0.1f, 2.0f});   // index 64
  lights.push_back({LightKind::Omni, Vec3(30, 0, 0), 10.0f, 0.0f, 2.0f});  // 65: switched off
  // A box one metre wide around the lamp at x 30, where the switched-off light also sits and would
  // rank well if its energy were ignored.
  const Aabb object{Vec3(29.5f, -0.5f, -0.5f), Vec3(30.5f, 0.5f, 0.5f)};
  const auto picked = pickLights(object, 1u, lights, 8);
  ASSERT_EQ(picked.size(), 8u);
  // The directional light leads although its energy is only 0.1 and its range is 0, so range must
  // not rule it out.
  EXPECT_EQ(picked[0], 64u);
  // Seven places are left for lamps. The nearest seven stand at x 27 to 33, and the bound of 4 m
  // leaves room for ties.
  for (std::size_t i = 1; i < picked.size(); ++i) {
    const float x = lights[picked[i]].position.x;
    EXPECT_LE(std::abs(x - 30.0f), 4.0f) << "lamp at " << x << " chosen over nearer ones";
    EXPECT_NE(picked[i], 65u);
  }
  // Far from every lamp only the directional light remains.
  const Aabb far{Vec3(200), Vec3(201)};
  EXPECT_EQ(pickLights(far, 1u, lights, 8), std::vector<std::size_t>{64});
}

TEST(LightSelection, BrighterLightWinsOverNearerDimOne) {
  // By inverse square the near light gives about 0.2 / 1 = 0.2 and the far one 12 / 16 = 0.75, so
  // the second must take the only place.
  const LightCandidate lights[] = {{LightKind::Omni, Vec3(1, 0, 0), 20.0f, 0.2f, 2.0f},
                                   {LightKind::Spot, Vec3(4, 0, 0), 20.0f, 12.0f, 2.0f}};
  const Aabb object{Vec3(-0.1f), Vec3(0.1f)};
  EXPECT_EQ(pickLights(object, 1u, lights, 1), std::vector<std::size_t>{1});
}

TEST(LightSelection, SpotLightsStayOutOfTheListsOfObjectsTheirConeMisses) {
  // A torch at the origin shining down -Z with a 30 degree cone, reaching 20 m.
  LightCandidate torch{LightKind::Spot, Vec3(0), 20.0f, 5.0f, 2.0f, Vec3(0, 0, -1), std::cos(glm::radians(30.0f))};
  LightCandidate lamp{LightKind::Omni, Vec3(0), 20.0f, 5.0f, 2.0f};
  struct Case {
    const char* where;
    Vec3 center;
    float halfSize;
    bool lit;
  };
  // Five metres ahead the cone is 5 × tan 30° ≈ 2.9 m in radius. A centre at x 2.5 lies inside it;
  // one at 3.6 lies outside, but its box reaches back to 2.6; a box from 5.5 to 6.5 stays clear.
  const Case cases[] = {
      {"straight ahead", Vec3(0, 0, -5), 0.5f, true},
      {"just inside the edge", Vec3(2.5f, 0, -5), 0.2f, true},
      {"outside the edge, but the box reaches in", Vec3(3.6f, 0, -5), 1.0f, true},
      {"beside the cone", Vec3(6, 0, -5), 0.5f, false},
      {"at right angles", Vec3(0, 5, 0), 0.5f, false},
      {"behind the torch", Vec3(0, 0, 5), 0.5f, false},
      {"round the torch itself", Vec3(0, 0, 0.5f), 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Aabb box{c.center - Vec3(c.halfSize), c.center + Vec3(c.halfSize)};
    const LightCandidate lights[] = {torch, lamp};
    const auto picked = pickLights(box, 1u, lights, 8);
    const bool torchPicked = std::find(picked.begin(), picked.end(), 0u) != picked.end();
    EXPECT_EQ(torchPicked, c.lit);
    // The lamp shares the torch's place and range, so finding it shows that the box was near
    // enough and that only the cone kept the torch out.
    EXPECT_NE(std::find(picked.begin(), picked.end(), 1u), picked.end()) << "an omni light shines every way";
  }
}

TEST(LightSelection, LeavesOutLightsTooFaintToShowBesideTheSteadyLight) {
  // Street lamps as the town has them: energy 7, reaching 16 m, a little steeper than 1 / distance.
  auto lamp = [](float x) { return LightCandidate{LightKind::Omni, Vec3(x, 2, 0), 16.0f, 7.0f, 1.2f}; };
  const LightCandidate moon{LightKind::Directional, Vec3(0), 0.0f, 0.2f, 2.0f, Vec3(0, -1, 0)};
  // Stands where the far lamp of the first case does and shines along -X at the small box, so only
  // its kind sets it apart from that lamp.
  const LightCandidate faintSpot{
      LightKind::Spot, Vec3(14, 2, 0), 16.0f, 7.0f, 1.2f, Vec3(-1, 0, 0), std::cos(glm::radians(40.0f))};
  const LightCandidate torch{
      LightKind::Spot, Vec3(0, 1.5f, 0), 20.0f, 100.0f, 1.0f, Vec3(0, -1, 0), std::cos(glm::radians(30.0f))};
  const Aabb small{Vec3(-0.5f), Vec3(0.5f)};
  // Its far end at x 12.5 is close to the lamp at 14 and far from the one at 0, so neither
  // outshines the other along the whole box.
  const Aabb long_{Vec3(-0.5f), Vec3(12.5f, 0.5f, 0.5f)};
  struct Case {
    const char* what;
    Aabb bounds;
    std::vector<LightCandidate> lights;
    std::vector<std::size_t> picked;
  };
  // Faintness is relative to steady light: the lamp at 14 is dropped beside the one overhead but
  // kept beside the weak moon, and the lamp at 15.5 is dropped beside the moon but kept alone. A
  // spot light does not count as steady, so even a torch of energy 100 leaves the lamp at 14 in.
  const Case cases[] = {
      {"a far lamp beside the one overhead", small, {lamp(0), lamp(14)}, {0}},
      {"a lamp halfway is kept", small, {lamp(0), lamp(8), lamp(14)}, {0, 1}},
      {"a box reaching to where the overhead lamp fades keeps both", long_, {lamp(0), lamp(14)}, {0, 1}},
      {"a faint spot light is kept", small, {lamp(0), faintSpot}, {1, 0}},
      {"a strong torch does not push out a lamp", small, {torch, lamp(14)}, {0, 1}},
      {"a far lamp alone is kept", small, {lamp(15.5f)}, {0}},
      {"a far lamp beside the moon", small, {moon, lamp(15.5f)}, {0}},
      {"a nearer lamp beside the moon is kept", small, {moon, lamp(14)}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order is compared as well: the faint spot light has index 1 in its case but must be
    // listed ahead of the lamp.
    EXPECT_EQ(pickLights(c.bounds, 1u, c.lights, 8), c.picked);
  }
}

TEST(LightSelection, SpotLightsKeepTheirPlaceWhenTheListIsFull) {
  std::vector<LightCandidate> lights;
  // These eight fill the list of eight by themselves, so the torch can only get in by pushing one
  // of them out.
  for (int i = 0; i < 8; ++i)
    lights.push_back({LightKind::Omni, Vec3(0.1f * static_cast<float>(i), 1, 0), 10.0f, 5.0f, 2.0f});
  // A weak torch further off than all eight lamps.
  lights.push_back({LightKind::Spot, Vec3(0, 0, 6), 20.0f, 0.5f, 1.0f, Vec3(0, 0, -1), std::cos(glm::radians(30.0f))});
  const auto picked = pickLights(Aabb{Vec3(-0.5f), Vec3(0.5f)}, 1u, lights, 8);
  ASSERT_EQ(picked.size(), 8u);
  // Spot lights are placed ahead of the lamps before the list is cut to its limit, or this torch,
  // weaker and further away, would be the one to fall off.
  EXPECT_EQ(picked[0], 8u);
}

}  // namespace
}  // namespace gloam
