/*
 * Describes classes at run time and reaches an Object's members by name through those
 * descriptions. Each ClassInfo points to its base, so lookups start at the object's own class and
 * walk up until a name matches; a derived member therefore hides a base member of the same name.
 * The registry maps class names to ClassInfo addresses and does not copy them, so a registered
 * ClassInfo must outlive its entry.
 */
#include "gloam/core/class_info.h"

#include "gloam/core/class_registry.h"

namespace gloam {

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, Factory factory, bool engineType)
    : name_(std::move(name)), base_(base), factory_(std::move(factory)), engineType_(engineType) {}

// Returns null for a class without a factory, as Object itself is, so callers must check the
// result.
std::unique_ptr<Object> ClassInfo::create() const { return factory_ ? factory_() : nullptr; }

bool ClassInfo::inherits(const ClassInfo& other) const {
  // Classes are compared by address, not by name, and a class counts as inheriting from itself.
  for (const ClassInfo* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

namespace {
// The member pointer chooses which list to search, so one walk serves properties, methods and
// signals. The result points into that vector, so it dangles if the list later reallocates.
template <class T>
const T* findIn(const ClassInfo* info, std::string_view name, std::vector<T> ClassInfo::*list) {
  for (; info; info = info->base())
    for (const auto& item : info->*list)
      if (item.name == name) return &item;
  return nullptr;
}
}  // namespace

const PropertyInfo* ClassInfo::findProperty(std::string_view name) const {
  return findIn(this, name, &ClassInfo::properties);
}
const MethodInfo* ClassInfo::findMethod(std::string_view name) const { return findIn(this, name, &ClassInfo::methods); }
const SignalInfo* ClassInfo::findSignal(std::string_view name) const { return findIn(this, name, &ClassInfo::signals); }

std::vector<const PropertyInfo*> ClassInfo::allProperties() const {
  std::vector<const PropertyInfo*> out;
  // Base properties come first. A property redeclared in a derived class is listed twice, while
  // findProperty() returns the derived one.
  if (base_) out = base_->allProperties();
  for (const auto& p : properties) out.push_back(&p);
  return out;
}

bool getProperty(const Object& object, std::string_view name, Variant& out) {
  const PropertyInfo* info = object.classInfo().findProperty(name);
  if (!info) return false;
  out = info->get(object);
  return true;
}

bool setProperty(Object& object, std::string_view name, const Variant& value) {
  const PropertyInfo* info = object.classInfo().findProperty(name);
  return info && info->set(object, value);
}

bool callMethod(Object& object, std::string_view name, std::span<const Variant> args, Variant& result) {
  const MethodInfo* info = object.classInfo().findMethod(name);
  return info && info->call(object, args, result);
}

void ClassRegistry::add(const ClassInfo& info) { classes_[info.name()] = &info; }

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

}  // namespace gloam
