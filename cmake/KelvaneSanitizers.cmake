# KELVANE_SANITIZE=ON builds the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (gcc).
# `./test.sh --sanitize` uses it in a build folder of its own; CI does not.
option(KELVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KELVANE_SANITIZE)
  # Undefined behaviour stops the program, so a test cannot pass over it.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
