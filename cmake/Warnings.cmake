# Warnings as errors for the project's own code; third-party headers come in as system includes.
add_library(gloam_warnings INTERFACE)
target_compile_options(gloam_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough -Werror)
