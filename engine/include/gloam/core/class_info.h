#pragma once
// Reflection: a class registers its exported fields, its methods callable by name and its
// signals. Used only where data names code: scene properties, animation method keys, scene
// connections, automation scripts and settings read by field name.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/core/variant.h"
#include "gloam/core/variant_traits.h"

namespace gloam {

class SignalBase;

struct PropertyInfo {
  std::string name;
  Variant::Type type = Variant::Type::Nil;  ///< Nil: accepts any value
  std::function<Variant(const Object&)> get;
  /// False when the value has the wrong kind; the object is left unchanged then.
  std::function<bool(Object&, const Variant&)> set;
  /// Optional check of stored data, run when a scene file loads, so a fault is reported with its
  /// reason before anything is built. False with `error` for data the setter would refuse.
  std::function<bool(const Variant&, std::string& error)> check;
};

struct MethodInfo {
  std::string name;
  int argumentCount = 0;
  /// Calls with converted arguments; false when the count or a kind is wrong.
  std::function<bool(Object&, std::span<const Variant>, Variant& result)> call;
};

struct SignalInfo {
  std::string name;
  int argumentCount = 0;
  std::function<SignalBase&(Object&)> get;
};

class ClassInfo {
 public:
  using Factory = std::function<std::unique_ptr<Object>()>;

  ClassInfo(std::string name, const ClassInfo* base, Factory factory, bool engineType);

  const std::string& name() const { return name_; }
  const ClassInfo* base() const { return base_; }
  /// Engine node types may stand as a scene node's `type`; game classes are `component`s.
  bool isEngineType() const { return engineType_; }
  bool canCreate() const { return static_cast<bool>(factory_); }
  std::unique_ptr<Object> create() const;
  bool inherits(const ClassInfo& other) const;

  // Lookups search this class, then its bases.
  const PropertyInfo* findProperty(std::string_view name) const;
  const MethodInfo* findMethod(std::string_view name) const;
  const SignalInfo* findSignal(std::string_view name) const;
  /// Every property of the class and its bases, bases first.
  std::vector<const PropertyInfo*> allProperties() const;

  std::vector<PropertyInfo> properties;
  std::vector<MethodInfo> methods;
  std::vector<SignalInfo> signals;

 private:
  std::string name_;
  const ClassInfo* base_;
  Factory factory_;
  bool engineType_;
};

/// Fluent builder used inside a class's staticClassInfo():
///   static const ClassInfo info = ClassBuilder<Timer>("Timer", &Node::staticClassInfo())
///       .field("waitTime", &Timer::waitTime).method("start", &Timer::start).build();
template <class T>
class ClassBuilder {
 public:
  ClassBuilder(std::string name, const ClassInfo* base, bool engineType = true)
      : info_(std::move(name), base, makeFactory(), engineType) {}

  /// A field of the class or of one of its bases, read and written as it stands.
  template <class F, class Owner>
  ClassBuilder& field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the class or a base");
    using Traits = VariantTraits<F>;
    info_.properties.push_back({std::move(name),
                                Traits::type,
                                reader(member),
                                [member](Object& o, const Variant& v) {
                                  auto value = Traits::from(v);
                                  if (!value) return false;
                                  static_cast<T&>(o).*member = std::move(*value);
                                  return true;
                                },
                                {}});
    return *this;
  }

  /// A property read and written through accessors (for values with side effects).
  template <class G, class S>
  ClassBuilder& property(std::string name, G getter, S setter) {
    using Traits = VariantTraits<ValueOf<G>>;
    info_.properties.push_back({std::move(name),
                                Traits::type,
                                reader(getter),
                                [setter](Object& o, const Variant& v) {
                                  auto value = Traits::from(v);
                                  if (!value) return false;
                                  std::invoke(setter, static_cast<T&>(o), std::move(*value));
                                  return true;
                                },
                                {}});
    return *this;
  }

  /// A property that accepts any value (dictionaries of resources, animation data).
  ClassBuilder& rawProperty(std::string name, Variant::Type type, std::function<Variant(const T&)> get,
                            std::function<bool(T&, const Variant&)> set) {
    info_.properties.push_back({std::move(name),
                                type,
                                [get](const Object& o) { return get(static_cast<const T&>(o)); },
                                [set](Object& o, const Variant& v) { return set(static_cast<T&>(o), v); },
                                {}});
    return *this;
  }

  /// A property that reports a value and refuses every write (counts, states, lengths).
  template <class G>
  ClassBuilder& readOnly(std::string name, G getter) {
    info_.properties.push_back({std::move(name),
                                VariantTraits<ValueOf<G>>::type,
                                reader(getter),
                                [](Object&, const Variant&) { return false; },
                                {}});
    return *this;
  }

  /// Adds a load-time check to the property `name` registered before.
  ClassBuilder& checked(std::string_view name, std::function<bool(const Variant&, std::string&)> check) {
    for (auto& p : info_.properties)
      if (p.name == name) p.check = std::move(check);
    return *this;
  }

  /// Checks the property `name` at load time by reading its data with `read` and dropping the
  /// result, so the check and the setter can never disagree on what is valid.
  template <class Value>
  ClassBuilder& checkedBy(std::string_view name, bool (*read)(const Variant&, Value&, std::string&)) {
    return checked(name, [read](const Variant& v, std::string& error) {
      Value unused;
      return read(v, unused, error);
    });
  }

  template <class R, class... Args>
  ClassBuilder& method(std::string name, R (T::*fn)(Args...)) {
    info_.methods.push_back({std::move(name), static_cast<int>(sizeof...(Args)),
                             [fn](Object& o, std::span<const Variant> args, Variant& result) {
                               return invokeWith<R, Args...>(static_cast<T&>(o), fn, args, result);
                             }});
    return *this;
  }

  template <class R, class... Args>
  ClassBuilder& method(std::string name, R (T::*fn)(Args...) const) {
    info_.methods.push_back({std::move(name), static_cast<int>(sizeof...(Args)),
                             [fn](Object& o, std::span<const Variant> args, Variant& result) {
                               return invokeWith<R, Args...>(static_cast<T&>(o), fn, args, result);
                             }});
    return *this;
  }

  template <class S>
  ClassBuilder& signal(std::string name, S T::*member) {
    info_.signals.push_back(
        {std::move(name), S::argumentCount, [member](Object& o) -> SignalBase& { return static_cast<T&>(o).*member; }});
    return *this;
  }

  ClassInfo build() { return std::move(info_); }

 private:
  template <class G>
  using ValueOf = std::decay_t<std::invoke_result_t<G, const T&>>;

  /// The property read through `getter`, as a variant.
  template <class G>
  static std::function<Variant(const Object&)> reader(G getter) {
    return [getter](const Object& o) {
      return VariantTraits<ValueOf<G>>::to(std::invoke(getter, static_cast<const T&>(o)));
    };
  }

  static ClassInfo::Factory makeFactory() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      return [] { return std::unique_ptr<Object>(new T()); };
    } else {
      return {};
    }
  }

  template <class R, class... Args, class Fn, std::size_t... I>
  static bool invokeImpl(T& self, Fn fn, [[maybe_unused]] std::span<const Variant> args, Variant& result,
                         std::index_sequence<I...>) {
    [[maybe_unused]] auto converted = std::make_tuple(VariantTraits<std::decay_t<Args>>::from(args[I])...);
    if (!(std::get<I>(converted).has_value() && ...)) return false;
    if constexpr (std::is_void_v<R>) {
      (self.*fn)(std::move(*std::get<I>(converted))...);
      result = Variant();
    } else {
      result = VariantTraits<std::decay_t<R>>::to((self.*fn)(std::move(*std::get<I>(converted))...));
    }
    return true;
  }

  template <class R, class... Args, class Fn>
  static bool invokeWith(T& self, Fn fn, std::span<const Variant> args, Variant& result) {
    if (args.size() != sizeof...(Args)) return false;
    return invokeImpl<R, Args...>(self, fn, args, result, std::index_sequence_for<Args...>{});
  }

  ClassInfo info_;
};

// Reading and writing properties and calling methods by name. Each returns false (and leaves the
// object unchanged) when the name is unknown or a value has the wrong kind.
bool getProperty(const Object& object, std::string_view name, Variant& out);
bool setProperty(Object& object, std::string_view name, const Variant& value);
bool callMethod(Object& object, std::string_view name, std::span<const Variant> args, Variant& result);

}  // namespace gloam
