# KELVANE_SANITIZE=ON builds the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (gcc).
# `./test.sh --sanitize` uses it in a build folder of its own; CI does not.
option(KELVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KELVANE_SANITIZE)
  # Undefined behaviour stops the program, so a test cannot pass over it.
  # Debug information, so that a report names the file and line.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
  # gcc's runtime (up to gcc 13) takes a thread-local block of a loaded component that happens to start 16 bytes
  # into a page for one of glibc 2.19's, reads the allocator's own header before it as that block's bounds, and
  # LeakSanitizer's tracer then dies at exit scanning that range, after every case has passed. Unintercepted,
  # the blocks stay reachable for LeakSanitizer through glibc's own table of them. Every test runs so;
  # ./test.sh --sanitize also sets it for the programs the build runs.
  set(KELVANE_SANITIZER_TEST_ENVIRONMENT "ASAN_OPTIONS=string_append::intercept_tls_get_addr=0")
endif()

# Shared libraries are linked with every symbol resolved, except under KELVANE_FUZZ (below).
set(KELVANE_SHARED_LINK_CHECK -Wl,--no-undefined)

# KELVANE_FUZZ=ON (clang only) instruments everything for libFuzzer under the same sanitizers and adds the fuzz
# targets; fuzz/run.sh makes that build in a folder of its own.
option(KELVANE_FUZZ "Build the fuzz targets (clang)" OFF)
if(KELVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVANE_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
  # clang puts the sanitizer and fuzzer runtimes into the fuzz program alone: a shared library it loads takes
  # their symbols from the program.
  set(KELVANE_SHARED_LINK_CHECK "")
endif()
