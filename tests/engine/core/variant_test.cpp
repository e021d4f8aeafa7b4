#include "gloam/core/variant.h"

#include <gtest/gtest.h>

#include "gloam/core/variant_traits.h"

namespace gloam {
namespace {

TEST(Variant, AReferenceToAFreedObjectReadsAsNoObject) {
  Variant ref;
  {
    Object object;
    ref = Variant(&object);
    EXPECT_EQ(ref.asObject(), &object);
  }
  EXPECT_EQ(ref.asObject(), nullptr);
  EXPECT_EQ(ref, Variant());  // a freed node counts as no node
}

TEST(Variant, TraitsConvertOnlyMatchingKinds) {
  EXPECT_EQ(VariantTraits<float>::from(Variant(2)), 2.0f);  // whole numbers read as reals
  EXPECT_EQ(VariantTraits<int>::from(Variant(3.0)), 3);     // a whole real reads as a whole number
  EXPECT_FALSE(VariantTraits<int>::from(Variant(3.5)));
  EXPECT_FALSE(VariantTraits<bool>::from(Variant(1)));
  EXPECT_FALSE(VariantTraits<std::string>::from(Variant(1)));
  auto texts = VariantTraits<std::vector<std::string>>::from(Variant(std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->size(), 2u);
  EXPECT_FALSE(VariantTraits<std::vector<std::string>>::from(Variant(std::vector<int>{1})));
}

}  // namespace
}  // namespace gloam
