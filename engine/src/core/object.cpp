/*
 * Gives each Object a shared token holding its address. The destructor clears the token, so an
 * ObjectHandle built from it need not keep a bare pointer to a dead object.
 */
#include "gloam/core/object.h"

#include "gloam/core/class_info.h"

namespace gloam {

ObjectHandle::ObjectHandle(const Object* object) : token_(object ? object->token_ : nullptr) {}

Object::Object() : token_(std::make_shared<Object*>(this)) {}

Object::~Object() { *token_ = nullptr; }

const ClassInfo& Object::staticClassInfo() {
  // The root of the class chain: no base, and no factory, so create() returns null for it.
  static const ClassInfo info("Object", nullptr, nullptr, true);
  return info;
}

const ClassInfo& Object::classInfo() const { return staticClassInfo(); }

bool Object::isA(const ClassInfo& info) const { return classInfo().inherits(info); }

}  // namespace gloam
