# Compile options shared by every target of ours, applied through one interface target.
add_library(kes_options INTERFACE)
target_compile_options(kes_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)

if(KES_SANITIZE)
  set(kes_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Every target, third-party glue included, must agree on the sanitizer runtime. Line tables
  # (-g1) are all the sanitizers' reports need: full debug information would cost a good part
  # of the build's compile and link time.
  add_compile_options(${kes_san} -O1 -g1)
  add_link_options(${kes_san})
endif()

# The test programs' own code is compiled without optimisation, which halves its compile time
# (most of a build's); the code under test keeps the build's optimisation and sanitizers. (In
# the sanitizer build, AddressSanitizer's checks as runtime calls instead of inline code,
# --param=asan-instrumentation-with-call-threshold=0, saved a little compile time but cost
# about as much again in the sanitized tests' run.)
#
# That code is the same in every build, so that the sanitizer build can link what the plain
# build compiled (KES_TEST_OBJECTS_FROM, tests/CMakeLists.txt): its assertions and Qt's are on
# in every build (no NDEBUG, no QT_NO_DEBUG, which the plain build's type sets).
set(KES_TEST_COMPILE_OPTIONS -O0 -UNDEBUG -UQT_NO_DEBUG)
if(KES_SANITIZE)
  # Nor is the test programs' own code instrumented or given line tables: the sanitizers
  # watch the program's code, in the libraries the tests call, and the runtime they link
  # still checks every allocation. The instrumentation of the tests' own code (fixtures,
  # GoogleTest's macros) took some 40% of its compile time, the largest part of the build.
  list(APPEND KES_TEST_COMPILE_OPTIONS -fno-sanitize=all -g0)
endif()

if(KES_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KES_FUZZ needs clang (scripts/fuzz.sh sets it up)")
  endif()
  # Coverage for libFuzzer in every target of ours; the fuzz programs add its main.
  set(kes_fuzz_san -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${kes_fuzz_san} -O1 -g)
  # The shared sanitizer runtime, so that numeron (linked with -z defs) finds it too.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
                  OUTPUT_VARIABLE kes_clang_rt OUTPUT_STRIP_TRAILING_WHITESPACE)
  add_link_options(-fsanitize=address,undefined -shared-libsan "-Wl,-rpath,${kes_clang_rt}")
endif()

# mold links a program in a fraction of the GNU linker's time, and a build links over a hundred
# programs; the GNU linker stays where mold is missing.
option(KES_MOLD "Link with mold where it is installed" ON)
find_program(KES_MOLD_PROGRAM mold)
if(KES_MOLD AND KES_MOLD_PROGRAM AND NOT KES_FUZZ)
  add_link_options(-fuse-ld=mold)
endif()

# A unity build compiles a target's sources in batches, one compiler run per batch: the
# headers every source includes (Qt, GoogleTest, the standard library) are then read once per
# batch instead of once per source, most of a build's compile time. Every target created after
# this point takes the setting; a source that cannot share a batch says so with the source
# property SKIP_UNITY_BUILD_INCLUSION.
if(KES_UNITY AND NOT KES_FUZZ)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()
