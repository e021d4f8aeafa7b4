#pragma once
// The names of text alignments in scene files, shared by every control that aligns text.
#include "gloam/core/enum_names.h"
#include "gloam/ui/label.h"

namespace gloam {

inline constexpr EnumName<HorizontalAlignment> kHorizontalAlignments[] = {{"left", HorizontalAlignment::Left},
                                                                          {"center", HorizontalAlignment::Center},
                                                                          {"right", HorizontalAlignment::Right}};
inline constexpr EnumName<VerticalAlignment> kVerticalAlignments[] = {
    {"top", VerticalAlignment::Top}, {"center", VerticalAlignment::Center}, {"bottom", VerticalAlignment::Bottom}};

}  // namespace gloam
