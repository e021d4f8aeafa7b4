# The sanitizer build (address and undefined behaviour) used by the test presets. It is
# optimised a little (-O1): the scenarios that play the whole game run well over twice as fast,
# and the reports keep their lines. GCC's maybe-uninitialized guesses go wrong on the sanitizers'
# instrumented code (std::variant moves), so that one warning is off here only.
if(GLOAM_SANITIZE)
  add_compile_options(-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()
