/*
 * Turns sampled animation values into property writes through slots shared by the animations.
 * add() ties each bound property to a slot by index; both vectors only grow, so those indices stay
 * good. addBase() collects weighted sums and the strongest stepped value, resolveBase() settles
 * them into the slot's value, and addLayer() then changes that value in place, so a layer added
 * before resolveBase() would be overwritten.
 */
#include "pose_mixer.h"

#include <algorithm>

namespace gloam::anim {

std::size_t PoseMixer::add(const Animation& animation, Node* root, const Animation* reset,
                           std::vector<std::string>& problems) {
  Entry entry{bindAnimation(animation, root, problems), {}};
  for (const auto& p : entry.bound->properties) entry.slotOf.push_back(slotFor(p, reset, root));
  animations_.push_back(std::move(entry));
  return animations_.size() - 1;
}

std::size_t PoseMixer::slotFor(const BoundProperty& p, const Animation* reset, Node* root) {
  // The first animation to move a property fixes its rest value; a later add() finds the slot here
  // and its own reset animation is not consulted for it.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].node == p.node && slots_[i].property == p.property) return i;
  Slot slot;
  slot.node = p.node;
  slot.property = p.property;
  // Read at the time of add(), so a node already moved by playback would have that pose taken as
  // its rest.
  slot.rest = p.property->get(*p.node);
  if (reset) {
    std::vector<std::string> ignored;  // the reset animation's own faults show when it is played
    auto bound = bindAnimation(*reset, root, ignored);
    for (const auto& r : bound->properties)
      if (r.node == p.node && r.property == p.property) slot.rest = r.sample(0.0);
  }
  slots_.push_back(std::move(slot));
  return slots_.size() - 1;
}

void PoseMixer::begin() {
  for (auto& slot : slots_) {
    slot.sum = WeightedSum();
    slot.discrete = Variant();
    slot.discreteWeight = 0.0;
  }
}

void PoseMixer::addBase(std::size_t animation, double time, double weight) {
  const Entry& entry = animations_[animation];
  for (std::size_t i = 0; i < entry.bound->properties.size(); ++i) {
    Slot& slot = slots_[entry.slotOf[i]];
    const BoundProperty& property = entry.bound->properties[i];
    if (property.lanesType != Variant::Type::Nil) {  // the usual bone: no value made to be taken apart
      slot.sum.add(property.lanesType, property.sampleLanes(time), weight);
      continue;
    }
    Variant value = property.sample(time);
    if (isBlendable(value.type())) {
      // Strictly greater: on equal weights the animation added first keeps the slot.
      slot.sum.add(value, weight);
    } else if (weight > slot.discreteWeight) {
      slot.discrete = std::move(value);
      slot.discreteWeight = weight;
    }
  }
}

void PoseMixer::resolveBase() {
  for (auto& slot : slots_) {
    if (!slot.sum.empty()) {
      slot.value = slot.sum.result(slot.rest);
    } else {
      // A stepped value: the strongest animation's, unless the rest pose outweighs it.
      const double restWeight = 1.0 - slot.discreteWeight;
      // With a stepped value at weight 0.4 the rest counts 0.6 and wins; at 0.5 the two tie and
      // the stepped value is used.
      slot.value = slot.discrete.isNil() || restWeight > slot.discreteWeight ? slot.rest : slot.discrete;
    }
  }
}

void PoseMixer::addLayer(std::size_t animation, double time, double weight) {
  if (weight <= 0.0) return;
  const Entry& entry = animations_[animation];
  for (std::size_t i = 0; i < entry.bound->properties.size(); ++i) {
    Slot& slot = slots_[entry.slotOf[i]];
    Variant value = entry.bound->properties[i].sample(time);
    // Capped at 1 so that a heavier layer cannot push the value past its own.
    if (isBlendable(value.type()))
      slot.value = lerpValue(slot.value, value, std::min(weight, 1.0));
    else if (weight >= 0.5)
      slot.value = std::move(value);
  }
}

void PoseMixer::write() {
  for (auto& slot : slots_)
    if (Node* node = slot.node.get(); node && !slot.value.isNil()) slot.property->set(*node, slot.value);
}

}  // namespace gloam::anim
