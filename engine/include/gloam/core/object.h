#pragma once
// Object: the base of every reflected engine and game class. It owns a liveness token so that
// weak handles (ObjectHandle, NodeRef) read as empty once the object is destroyed.
#include <memory>

namespace gloam {

class ClassInfo;
class Object;

/// A weak handle to an Object. Copyable, never dangles: get() returns nullptr once the object is
/// gone. Not thread-safe; used on the main loop only.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(const Object* object);

  Object* get() const { return token_ ? *token_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectHandle& other) const { return get() == other.get(); }

 private:
  std::shared_ptr<Object*> token_;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The reflection data of the dynamic class (fields, methods and signals callable by name).
  virtual const ClassInfo& classInfo() const;
  static const ClassInfo& staticClassInfo();

  /// True when this object's class is `info` or derives from it.
  bool isA(const ClassInfo& info) const;

 private:
  friend class ObjectHandle;
  std::shared_ptr<Object*> token_;
};

}  // namespace gloam

/// Declares the reflection hooks of a class; its ClassInfo is defined in the class's source with
/// GLOAM_DEFINE_CLASS or by hand.
#define GLOAM_CLASS(Self, Base)                                                      \
 public:                                                                             \
  using Super = Base;                                                                \
  static const ::gloam::ClassInfo& staticClassInfo();                                \
  const ::gloam::ClassInfo& classInfo() const override { return staticClassInfo(); } \
                                                                                     \
 private:
