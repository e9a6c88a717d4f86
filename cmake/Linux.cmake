# Linux: the portable logic, its tests and the benchmarks; or, with KELDRAMI_FUZZ, the logic
# instrumented for libFuzzer and the fuzz targets alone.
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)

option(KELDRAMI_FUZZ "Build the libFuzzer targets of fuzz/ (clang only) instead of the tests" OFF)

add_compile_options(-Wall -Wextra)
if(KELDRAMI_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(KELDRAMI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(keldrami_core STATIC ${portable_sources})
target_include_directories(keldrami_core PUBLIC ${PROJECT_SOURCE_DIR}/Sources)
target_link_libraries(keldrami_core PUBLIC SQLite::SQLite3 OpenSSL::Crypto)

if(KELDRAMI_FUZZ)
  add_subdirectory(fuzz)
  return()
endif()

find_package(GTest REQUIRED)
find_package(benchmark QUIET)

add_executable(keldrami_tests ${portable_tests})
target_include_directories(keldrami_tests PRIVATE ${PROJECT_SOURCE_DIR}/Tests)
target_link_libraries(keldrami_tests PRIVATE keldrami_core GTest::gtest_main GTest::gmock)
keldrami_test_program(keldrami_tests)
add_test(NAME portable COMMAND keldrami_tests)
# The folders' layer order: no unit includes a folder above its own.
add_test(NAME layers COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check-layers ${PROJECT_SOURCE_DIR}/Sources)
# Handles are freed by their owners only.
add_test(NAME owners COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check-owners ${PROJECT_SOURCE_DIR}/Sources)
# Portable logic is given its stores and files; the program's one instances are for windows and app/.
add_test(NAME accessors COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check-accessors ${PROJECT_SOURCE_DIR}/Sources)
# The administrative templates name only what the program reads and define every string they use.
add_test(NAME policy-templates COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check-policy-templates ${PROJECT_SOURCE_DIR})

if(benchmark_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
