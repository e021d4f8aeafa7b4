# Warnings as errors for the project's own code; third-party headers come in as system includes.
add_library(gloam_warnings INTERFACE)
target_compile_options(gloam_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough -Werror
  # GCC 12 reports impossible overlaps inside std::string concatenation at -O2 (a known false
  # positive of its -Wrestrict); keep it as a warning rather than an error.
  -Wno-error=restrict)
