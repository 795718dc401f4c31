# Instrumented builds, each made in a build folder of its own (see the README):
# - PARVEX_SANITIZE: the program and every test with AddressSanitizer and
#   UndefinedBehaviorSanitizer; undefined behaviour ends the run like a memory error.
# - PARVEX_FUZZ: the fuzz targets of tests/fuzz as libFuzzer programs (clang only), with
#   the same sanitizers; all code is instrumented for the fuzzer's coverage.
option(PARVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PARVEX_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)

if(PARVEX_SANITIZE OR PARVEX_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(PARVEX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "PARVEX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
