/*
 * Maps an ending code to its animation and icon through a constant table, where a row's position
 * is its code minus one; moving a row changes which ending it belongs to.
 */
#include "game/endings/ending_table.h"

#include <array>

namespace pzq {
namespace {

constexpr std::array<EndingLook, 7> kEndings = {{
    {"Sleepless", "Imports/Textures/Icons/bed.png"},
    {"Slept_noBeer", "Imports/Textures/Icons/food.png"},
    {"curious", "Imports/Textures/Icons/knife.png"},
    {"killed", "Imports/Textures/Icons/knife.png"},
    {"police", "Imports/Textures/Icons/handcuffs.png"},
    {"police2", "Imports/Textures/Icons/handcuffs.png"},
    {"slept_nicely", "Imports/Textures/Icons/food.png"},
}};

}  // namespace

std::optional<EndingLook> endingLook(std::int64_t code) {
  // The range is checked while the code is still signed, so 0 and negatives are refused before the
  // cast; code 7 reads row 6.
  if (code < 1 || code > static_cast<std::int64_t>(kEndings.size())) return std::nullopt;
  return kEndings[static_cast<std::size_t>(code - 1)];
}

}  // namespace pzq
