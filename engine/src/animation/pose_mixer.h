#pragma once
// PoseMixer: blends the values of several bound animations by weight into one pose. Each distinct
// node property that any of the animations moves is a slot; a frame starts with begin(), adds the
// base layer's animations, resolves them (a slot's missing weight is filled by its rest value),
// lays one-shot layers over it and writes every slot.
#include <memory>
#include <string>
#include <vector>

#include "animation_binding.h"
#include "track_values.h"

namespace gloam::anim {

class PoseMixer {
 public:
  /// Binds an animation from `root` and returns its index. `reset`, when given, supplies rest
  /// values (its value at time 0) for the slots it moves.
  std::size_t add(const Animation& animation, Node* root, const Animation* reset, std::vector<std::string>& problems);
  const BoundAnimation& bound(std::size_t index) const { return *animations_[index].bound; }

  void begin();
  void addBase(std::size_t animation, double time, double weight);
  void resolveBase();
  void addLayer(std::size_t animation, double time, double weight);
  void write();

 private:
  struct Slot {
    NodeRef<Node> node;
    const PropertyInfo* property = nullptr;
    Variant rest;
    WeightedSum sum;
    Variant discrete;
    double discreteWeight = 0.0;
    Variant value;
  };
  struct Entry {
    std::unique_ptr<BoundAnimation> bound;
    std::vector<std::size_t> slotOf;  // per bound property
  };

  std::size_t slotFor(const BoundProperty& p, const Animation* reset, Node* root);

  std::vector<Slot> slots_;
  std::vector<Entry> animations_;
};

}  // namespace gloam::anim
