#pragma once
// BoneAttachment3D: a point that follows one bone of its Skeleton3D (a head, a hand), for what
// hangs there (a look-at point, a sound). With its pose overridden the roles swap: code moves the
// attachment and the bone follows it, over whatever the animation wants; once released, the bone
// shows its animated pose again at once.
//
// The attachment must lie under the skeleton (usually its direct child) and name the bone:
//   - {name: turnHead, type: BoneAttachment3D, props: {bone: Head}}
// The animation service updates it after the animations of each frame and physics tick.
#include <string>

#include "gloam/scene/node3d.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/service_link.h"

namespace gloam {

class AnimationService;
class Skeleton3D;

class BoneAttachment3D : public Node3D {
  GLOAM_CLASS(BoneAttachment3D, Node3D)

 public:
  BoneAttachment3D() = default;

  /// The name of the followed bone, a Node3D under the skeleton.
  std::string bone;

  /// Drive the bone from this attachment's own transform, starting now from `world` (a global
  /// transform) or from `degrees` (rotation relative to the attachment's parent, position kept).
  void setOverride(const Mat4& world);
  void setOverrideRotation(Vec3 degrees);
  /// Drive the bone from wherever code has put this attachment (for code that aims it itself).
  void setOverridePose(bool on);
  bool overridePose() const { return overriding_; }
  /// Releases the bone: it takes its animated pose back at once, and the attachment follows it.
  void clearOverride();

  /// The followed bone, or nullptr when it was not found.
  Node3D* boneNode() const { return bone_.get(); }

  /// Follows the bone, or moves it when overriding. Called by the animation service after the
  /// animations; call it directly where no service runs.
  void update();

  void enterTree() override;
  void ready() override;
  void exitTree() override;

 private:
  struct Pose {
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    Vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
  };
  static Pose poseOf(const Node3D& node);
  static void setPose(Node3D& node, const Pose& pose);
  bool findBone();
  void followBone();
  void driveBone();

  // What the last follow started from (the bone's and the parent's global transforms) and the
  // pose it gave this attachment.
  struct Followed {
    Mat4 bone{0.0f};
    Mat4 parent{0.0f};
    Pose pose;
  };

  NodeRef<Node3D> bone_;
  Followed followed_;
  bool followedKnown_ = false;
  bool overriding_ = false;
  Pose animatedPose_;  // the bone's pose as the animation last left it
  Pose writtenPose_;   // the bone's pose as this attachment last left it
  ServiceLink<AnimationService> service_;
};

}  // namespace gloam
