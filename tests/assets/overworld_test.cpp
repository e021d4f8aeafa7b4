// Loads the real overworld in a headless engine and checks what the game's logic relies on: the
// fixed paths, markers, zones and barriers by name, the floor under the places the story uses,
// the car's spawn points, and the intruder's walk on the navigation mesh.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/core/scene_manager.h"
#include "game/game_types.h"
#include "gloam/app/engine.h"
#include "gloam/navigation/navigation_region_3d.h"
#include "gloam/physics/area_3d.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/physics_world.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/render/mesh_instance_3d.h"

namespace pzq {
namespace {

using gloam::Node;
using gloam::Node3D;
using gloam::Vec3;

class Overworld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("GLOAM_ASSETS", ASSETS_DIR, 1);
    std::string error;
    engine_ = startHeadlessGame(kMainScene, error).release();
    ASSERT_NE(engine_, nullptr) << error;
    auto* manager = dynamic_cast<SceneManager*>(engine_->tree().root().getNode("SceneManager"));
    ASSERT_NE(manager, nullptr);
    manager->changeScene("Scenes/overworld");
    ASSERT_NE(world(), nullptr) << engine_->tree().console().lines().back();
    for (int i = 0; i < 3; ++i) engine_->step();
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }

  static Node* world() { return engine_->tree().root().getNode("SceneManager/Overworld"); }
  static Node* at(const std::string& path) { return world()->getNode(path); }

  /// Every node below `from` whose name contains `key`.
  static void collect(Node* from, const std::string& key, std::vector<Node*>& found) {
    for (const auto& child : from->children()) {
      if (child->name().find(key) != std::string::npos) found.push_back(child.get());
      collect(child.get(), key, found);
    }
  }
  static std::vector<Node*> named(const std::string& key) {
    std::vector<Node*> found;
    collect(world(), key, found);
    return found;
  }

  /// The location name the footsteps would read at `point`: the ground collider straight below,
  /// from its tenth character on; "Default" when there is none within 3 m.
  static std::string locationBelow(Vec3 point) {
    gloam::RayQuery query;
    query.from = point + Vec3(0.0f, 0.5f, 0.0f);
    query.to = point - Vec3(0.0f, 3.0f, 0.0f);
    query.mask = gloam::collision_layers::kGround;
    auto hit = engine_->tree().service<gloam::PhysicsWorld>()->castRay(query);
    if (!hit) return "Default";
    const std::string& name = hit->collider->name();
    return name.size() > 9 ? name.substr(9) : "";
  }

  static const gloam::CollisionShape3D* shapeOf(const Node& body) {
    for (const auto& child : body.children())
      if (auto* shape = dynamic_cast<const gloam::CollisionShape3D*>(child.get())) return shape;
    return nullptr;
  }

  static gloam::Engine* engine_;
};

gloam::Engine* Overworld::engine_ = nullptr;

TEST_F(Overworld, FixedPathsAndMarkers) {
  for (const char* path : {"Player", "Player/HeadX/HeadY", "House/Floor/KillerNPC", "NPCMarker_Walking", "Environment",
                           "Filter", "Navigation", "Takeaway"})
    EXPECT_NE(at(path), nullptr) << path;
  EXPECT_EQ(at("Environment")->classInfo().name(), "EnvironmentBrightness");
  EXPECT_EQ(at("Filter")->classInfo().name(), "ScreenFilter");

  // The walk has six waypoints, first to sixth.
  Node* walk = at("NPCMarker_Walking");
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->children().size(), 6u);

  // One marker for each location key the story sends.
  for (const char* key : {"Takeaway", "HomelessFloor", "Roadside", "Walking", "Hidden", "Jumpscare", "Kitchen"}) {
    int markers = 0;
    for (Node* n : named(key)) markers += n->name().rfind("NPCMarker", 0) == 0;
    EXPECT_EQ(markers, 1) << key;
  }

  // The face at the window stands in the band where the sight ray can see it.
  auto jumpscare = named("NPCMarker_Jumpscare");
  ASSERT_EQ(jumpscare.size(), 1u);
  const float x = dynamic_cast<Node3D*>(jumpscare[0])->globalPosition().x;
  EXPECT_GT(x, -53.7f);
  EXPECT_LT(x, -52.0f);

  // The street man's lookup must find him, and only him: one character holds "StreetMan".
  int streetMen = 0;
  for (Node* n : named("StreetMan")) streetMen += n->classInfo().name() == "NPC";
  EXPECT_EQ(streetMen, 1);
  EXPECT_FALSE(engine_->tree().nodesInGroup("spawnPoints").empty());
}

TEST_F(Overworld, ZonesStartArmedOrWaitForTheStory) {
  struct Zone {
    const char* name;
    bool armed;  // its shape is on when the overworld starts
  };
  const Zone zones[] = {
      {"turnAround", true},   {"quabThrow", false}, {"killerLean", false},  {"exitTakeaway", false},
      {"afterDamage", false}, {"rubbish", true},    {"startWalk", true},    {"returnHome", true},
      {"Menu", true},         {"murder", false},    {"enterBedroom", true}, {"enterBathroom", true},
  };
  for (const Zone& z : zones) {
    gloam::Area3D* area = nullptr;
    for (Node* n : named(z.name))
      if (auto* a = dynamic_cast<gloam::Area3D*>(n); a && a->name() == z.name) area = a;
    ASSERT_NE(area, nullptr) << z.name;
    const gloam::CollisionShape3D* shape = shapeOf(*area);
    ASSERT_NE(shape, nullptr) << z.name;
    EXPECT_EQ(!shape->disabled(), z.armed) << z.name;
  }
  // A bay by the house and one by the takeaway: two armed "Park" zones each, whose markers are
  // seen from the car; nothing else in the world holds "Park".
  for (const char* bay : {"Zones/HouseBay", "Zones/TakeawayBay"}) {
    for (const char* zone : {"carParkBay", "carParkSpot"}) {
      auto* area = dynamic_cast<gloam::Area3D*>(at(std::string(bay) + "/" + zone));
      ASSERT_NE(area, nullptr) << bay << "/" << zone;
      const gloam::CollisionShape3D* shape = shapeOf(*area);
      ASSERT_NE(shape, nullptr) << bay << "/" << zone;
      EXPECT_FALSE(shape->disabled()) << bay << "/" << zone;
      std::vector<Node*> meshes;
      collect(area, "Mesh", meshes);
      EXPECT_FALSE(meshes.empty()) << bay << "/" << zone;
    }
  }
  EXPECT_EQ(named("Park").size(), 4u);
  EXPECT_NE(named("rubbish")[0]->findChild("trash"), nullptr);
  for (const char* child : {"murderWall", "lookAt", "Timer"}) {
    bool found = false;
    for (Node* n : named("murder")) found = found || (n->name() == "murder" && n->findChild(child));
    EXPECT_TRUE(found) << "murder/" << child;
  }
  bool menu = false;
  for (Node* n : named("Menu")) menu = menu || (dynamic_cast<gloam::Area3D*>(n) && n->findChild("Menu|Text"));
  EXPECT_TRUE(menu) << "the Menu zone holds Menu|Text";
}

TEST_F(Overworld, BarriersHoldTheirMeshUnderTheirShape) {
  struct Barrier {
    const char* body;
    const char* mesh;  // the name the story's visibility keys match
  };
  const Barrier barriers[] = {{"Cliff", "CliffWall"},         {"MainBarrier", "DriveTown"},
                              {"DriveHill", "DriveHillWall"}, {"EndNorth", "EndNorthWall"},
                              {"EndSouth", "EndSouthWall"},   {"EndWest", "EndWestWall"},
                              {"EndEast", "EndEastWall"}};
  for (const Barrier& b : barriers) {
    auto* body = dynamic_cast<gloam::StaticBody3D*>(at(std::string("Barriers/") + b.body));
    ASSERT_NE(body, nullptr) << b.body;
    auto* shape = dynamic_cast<gloam::CollisionShape3D*>(body->findChild("Shape"));
    ASSERT_NE(shape, nullptr) << b.body;
    EXPECT_NE(dynamic_cast<gloam::MeshInstance3D*>(shape->findChild(b.mesh)), nullptr) << b.body;
  }
}

TEST_F(Overworld, LocationNamesUnderTheStoryPlaces) {
  struct Place {
    const char* what;
    Vec3 point;
    const char* location;
  };
  const Place places[] = {
      {"the player's start", Vec3(-46.8f, 15.98f, 69.99f), "House"},
      {"the eating spot", Vec3(-53.05f, 16.42f, 66.87f), "House"},
      {"the takeaway's shop", Vec3(-64.0f, 0.6f, -94.5f), "Takeaway"},
      {"the hill road", Vec3(-4.05f, 8.9f, 13.62f), "Road"},
      {"the main street", Vec3(-50.0f, 0.2f, -70.0f), "Road"},
      {"the pavement by the phone booth", Vec3(-44.0f, 0.3f, -73.0f), "Solid"},
      {"the parking bay by the house", Vec3(-29.5f, 15.2f, 64.0f), "Gravel"},
      {"the lawn south of the house", Vec3(-52.85f, 15.2f, 60.0f), "Grass"},
      {"the intruder's start", Vec3(-42.61f, 0.189f, -98.3f), "Solid"},
      {"the street man's start", Vec3(-63.23f, 0.125f, -75.76f), "Solid"},
  };
  for (const Place& p : places) EXPECT_EQ(locationBelow(p.point), p.location) << p.what;
}

TEST_F(Overworld, TheCarsZonesOnTheHillRoadSpanItFromSideToSide) {
  struct Span {
    const char* zone;
    bool alongLocalZ;  // the zone's long side: its local z axis, else its local x axis
  };
  for (const Span& span : {Span{"quabThrow", true}, Span{"killerLean", false}}) {
    auto* zone = dynamic_cast<Node3D*>(at(std::string("Zones/") + span.zone));
    ASSERT_NE(zone, nullptr) << span.zone;
    const float yaw = glm::radians(zone->rotation().y);
    const Vec3 across =
        span.alongLocalZ ? Vec3(std::sin(yaw), 0.0f, std::cos(yaw)) : Vec3(std::cos(yaw), 0.0f, -std::sin(yaw));
    const Vec3 centre = zone->globalPosition();
    for (float side : {-1.0f, 1.0f}) {
      EXPECT_EQ(locationBelow(centre + across * (2.0f * side)), "Road") << span.zone << " inside the road";
      EXPECT_NE(locationBelow(centre + across * (5.5f * side)), "Road") << span.zone << " beyond the kerb";
    }
  }
}

TEST_F(Overworld, CarSpawnPointsStandOnTheRoadOrTheBay) {
  for (Node* n : engine_->tree().nodesInGroup("spawnPoints")) {
    auto* spawn = dynamic_cast<Node3D*>(n);
    ASSERT_NE(spawn, nullptr) << n->name();
    const std::string below = locationBelow(spawn->globalPosition());
    EXPECT_TRUE(below == "Road" || below == "Gravel") << n->name() << " stands on " << below;
  }
}

TEST_F(Overworld, TheIntrudersWalkFollowsTheNavigationMesh) {
  auto* region = dynamic_cast<gloam::NavigationRegion3D*>(at("Navigation"));
  ASSERT_NE(region, nullptr);
  ASSERT_TRUE(region->isBaked());
  // The committed cache matches the town, the house and the takeaway; after a change to one of
  // them the game rebuilds the mesh at every start until the rewritten cache is committed.
  EXPECT_TRUE(region->loadedFromCache()) << "Scenes/overworld.Navigation.navcache is out of date";
  auto* walk = dynamic_cast<Node3D*>(at("NPCMarker_Walking"));
  Vec3 from = walk->globalPosition();
  for (const auto& child : walk->children()) {
    const Vec3 to = dynamic_cast<Node3D*>(child.get())->globalPosition();
    const std::vector<Vec3> path = region->findPath(from, to);
    ASSERT_FALSE(path.empty()) << child->name();
    EXPECT_LT(glm::length(path.back() - to), 1.0f) << child->name() << " is off the mesh";
    from = to;
  }
}

}  // namespace
}  // namespace pzq
