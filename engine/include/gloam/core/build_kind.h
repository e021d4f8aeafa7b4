#pragma once
// Release builds are made for players; every other build type is a development build.

namespace gloam {

constexpr bool isReleaseBuild() {
#ifdef GLOAM_RELEASE_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace gloam
