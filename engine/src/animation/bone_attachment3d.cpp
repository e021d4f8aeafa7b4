#include "gloam/animation/bone_attachment3d.h"

#include <cstring>

#include "animation_service.h"
#include "gloam/animation/skeleton3d.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

const ClassInfo& BoneAttachment3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<BoneAttachment3D>("BoneAttachment3D", &Node3D::staticClassInfo())
          .field("bone", &BoneAttachment3D::bone)
          .property("overridePose", &BoneAttachment3D::overridePose, &BoneAttachment3D::setOverridePose)
          .method("setOverrideRotation", &BoneAttachment3D::setOverrideRotation)
          .method("clearOverride", &BoneAttachment3D::clearOverride)
          .build();
  return info;
}

BoneAttachment3D::Pose BoneAttachment3D::poseOf(const Node3D& node) {
  return {node.position(), node.rotation(), node.scale()};
}

void BoneAttachment3D::setPose(Node3D& node, const Pose& pose) {
  node.setPosition(pose.position);
  node.setRotation(pose.rotation);
  node.setScale(pose.scale);
}

void BoneAttachment3D::setOverride(const Mat4& world) {
  setGlobalTransform(world);
  setOverridePose(true);
}

void BoneAttachment3D::setOverrideRotation(Vec3 degrees) {
  setRotation(degrees);
  setOverridePose(true);
}

void BoneAttachment3D::setOverridePose(bool on) {
  if (!on) return clearOverride();
  if (!overriding_ && bone_) animatedPose_ = poseOf(*bone_);
  overriding_ = true;
  driveBone();
}

void BoneAttachment3D::clearOverride() {
  if (!overriding_) return;
  overriding_ = false;
  if (Node3D* b = bone_.get()) {
    // Unless the animation has written the bone since (then that pose is the freshest), put
    // back the pose it last gave.
    if (poseOf(*b) == writtenPose_) setPose(*b, animatedPose_);
  }
  followBone();
}

void BoneAttachment3D::update() {
  if (overriding_)
    driveBone();
  else
    followBone();
}

void BoneAttachment3D::followBone() {
  Node3D* b = bone_.get();
  if (!b) return;
  // Followed twice a tick (after the physics animations and after the frame's), the bone mostly
  // has not moved in between: the same inputs give the same pose, so it is not worked out again.
  static_assert(sizeof(Followed) == sizeof(Mat4) * 2 + sizeof(Vec3) * 3, "compared as bytes");
  const Followed now{b->globalTransform(), parentGlobalTransform(), poseOf(*this)};
  if (followedKnown_ && std::memcmp(&now, &followed_, sizeof(Followed)) == 0) return;
  setGlobalTransform(now.bone);
  followed_ = {now.bone, now.parent, poseOf(*this)};
  followedKnown_ = true;
}

void BoneAttachment3D::driveBone() {
  Node3D* b = bone_.get();
  if (!b) return;
  if (poseOf(*b) != writtenPose_) animatedPose_ = poseOf(*b);  // the animation moved it since
  b->setGlobalTransform(globalTransform());
  writtenPose_ = poseOf(*b);
}

bool BoneAttachment3D::findBone() {
  Skeleton3D* skeleton = nullptr;
  for (Node* n = parent(); n && !skeleton; n = n->parent()) skeleton = dynamic_cast<Skeleton3D*>(n);
  // The skeleton gathers its bones in its own ready(), which runs after this one (children first).
  if (skeleton && skeleton->boneCount() == 0) skeleton->refreshBones();
  Node3D* found = skeleton ? skeleton->findBone(bone) : nullptr;
  bone_ = found;
  if (!found && tree())
    tree()->console().line(
        "BoneAttachment3D " + path() + ": " +
        (skeleton ? "no bone '" + bone + "' in the skeleton" : std::string("not under a Skeleton3D")));
  return found != nullptr;
}

void BoneAttachment3D::enterTree() { service_.join(*this); }

void BoneAttachment3D::ready() {
  if (findBone()) followBone();
}

void BoneAttachment3D::exitTree() { service_.leave(*this); }

}  // namespace gloam
