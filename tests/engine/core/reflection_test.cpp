/*
 * Checks that fields and methods registered in a ClassInfo can be reached by name at run time.
 * Lamp is the sample class: its staticClassInfo registers two fields and two methods, and the
 * tests use them through setProperty, getProperty and callMethod with Variant values. A refused
 * request returns false, and a refused write leaves the field as it was.
 */
#include <gtest/gtest.h>

#include "gloam/core/class_info.h"

namespace gloam {
namespace {

class Lamp : public Object {
  GLOAM_CLASS(Lamp, Object)

 public:
  float energy = 1.0f;
  std::string label = "porch";
  // Not registered as a field; the test reads it directly to see that toggle really ran.
  int switches = 0;
  void toggle() { ++switches; }
  int add(int a, int b) { return a + b; }
};

const ClassInfo& Lamp::staticClassInfo() {
  // Built once, on the first call. Passing Object's info as the base is what makes isA succeed for
  // Object.
  static const ClassInfo info = ClassBuilder<Lamp>("Lamp", &Object::staticClassInfo(), false)
                                    .field("energy", &Lamp::energy)
                                    .field("label", &Lamp::label)
                                    .method("toggle", &Lamp::toggle)
                                    .method("add", &Lamp::add)
                                    .build();
  return info;
}

TEST(Reflection, FieldsAreReadAndWrittenByNameAndRefuseWrongKinds) {
  Lamp lamp;
  // A whole number is accepted for a float field: 2 is stored as 2.0f.
  EXPECT_TRUE(setProperty(lamp, "energy", Variant(2)));
  EXPECT_FLOAT_EQ(lamp.energy, 2.0f);
  EXPECT_FALSE(setProperty(lamp, "energy", Variant("bright")));
  EXPECT_FLOAT_EQ(lamp.energy, 2.0f);
  EXPECT_FALSE(setProperty(lamp, "colour", Variant(1)));
  Variant out;
  ASSERT_TRUE(getProperty(lamp, "label", out));
  EXPECT_EQ(out, Variant("porch"));
}

TEST(Reflection, MethodsAreCalledByNameWithCheckedArguments) {
  Lamp lamp;
  Variant result;
  EXPECT_TRUE(callMethod(lamp, "toggle", {}, result));
  EXPECT_EQ(lamp.switches, 1);
  const Variant args[] = {Variant(2), Variant(3)};
  ASSERT_TRUE(callMethod(lamp, "add", args, result));
  EXPECT_EQ(result, Variant(5));
  const Variant bad[] = {Variant(2), Variant("three")};
  EXPECT_FALSE(callMethod(lamp, "add", bad, result));
  // The span covers just the first argument, and add needs two.
  EXPECT_FALSE(callMethod(lamp, "add", std::span<const Variant>(args, 1), result));
  EXPECT_FALSE(callMethod(lamp, "explode", {}, result));
}

TEST(Reflection, ClassesKnowTheirBases) {
  Lamp lamp;
  EXPECT_TRUE(lamp.isA(Object::staticClassInfo()));
  EXPECT_FALSE(Object::staticClassInfo().inherits(Lamp::staticClassInfo()));
  EXPECT_TRUE(Lamp::staticClassInfo().canCreate());
  EXPECT_EQ(Lamp::staticClassInfo().create()->classInfo().name(), "Lamp");
}

}  // namespace
}  // namespace gloam
