# Build helpers shared by every folder: dependencies, one static library per
# subsystem folder, tests, benchmarks, fuzzers and the exported game library.

set(QZK_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
set(QZK_TOOL_DIR ${CMAKE_BINARY_DIR}/tools)

macro(qzk_find_dependencies)
  find_package(PkgConfig REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(Threads REQUIRED)
  find_package(Boost REQUIRED)
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
  pkg_check_modules(GLES1 REQUIRED IMPORTED_TARGET glesv1_cm)
  pkg_check_modules(GLIBMM REQUIRED IMPORTED_TARGET glibmm-2.4)
  pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
  pkg_check_modules(OGRE IMPORTED_TARGET OGRE)
  find_library(TINYXML_LIB tinyxml REQUIRED)
  add_library(qzk_tinyxml INTERFACE)
  target_link_libraries(qzk_tinyxml INTERFACE ${TINYXML_LIB})
  target_compile_definitions(qzk_tinyxml INTERFACE TIXML_USE_STL)
  if(QZK_TESTS AND NOT QZK_FUZZ)
    find_package(GTest REQUIRED)
    include(GoogleTest)
  endif()
  if(QZK_BENCH AND NOT QZK_FUZZ)
    find_package(benchmark REQUIRED)
  endif()

  # Flags common to every target of the project.
  add_library(qzk_flags INTERFACE)
  target_compile_options(qzk_flags INTERFACE
    -ffp-contract=off -Wall -Wextra -Wno-unused-parameter
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-class-memaccess>)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86|AMD64|amd64")
    target_compile_options(qzk_flags INTERFACE -msse2 -mfpmath=sse)
  endif()
  target_include_directories(qzk_flags INTERFACE ${QZK_ROOT}/src ${QZK_ROOT})
  # Report positions relative to the source tree ("src/General/...").
  get_filename_component(root_abs ${QZK_ROOT} ABSOLUTE)
  target_compile_options(qzk_flags INTERFACE -fmacro-prefix-map=${root_abs}/=)
  if(QZK_SANITIZE)
    target_compile_options(qzk_flags INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(qzk_flags INTERFACE -fsanitize=address,undefined)
  endif()
  if(QZK_FUZZ)
    target_compile_options(qzk_flags INTERFACE
      -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(qzk_flags INTERFACE -fsanitize=address,undefined)
  endif()
endmacro()

# Adds every folder below ROOT that holds a CMakeLists.txt, shallowest first.
function(qzk_add_tree root)
  file(GLOB_RECURSE lists RELATIVE ${QZK_ROOT} CONFIGURE_DEPENDS ${QZK_ROOT}/${root}/*CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(dir ${l} DIRECTORY)
    add_subdirectory(${QZK_ROOT}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endforeach()
endfunction()

# qzk_module(NAME <target> [GAME] [SOURCES ...] [DEPS ...])
# One static library for the folder. Without SOURCES every .cpp of the folder
# is compiled. GAME marks a module that becomes part of the QuorinZogKart
# shared library (built with hidden visibility).
function(qzk_module)
  cmake_parse_arguments(M "GAME" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT M_SOURCES)
    # A folder of headers only.
    add_library(${M_NAME} INTERFACE)
    target_link_libraries(${M_NAME} INTERFACE qzk_flags ${M_DEPS})
    return()
  endif()
  add_library(${M_NAME} STATIC ${M_SOURCES})
  target_link_libraries(${M_NAME} PUBLIC qzk_flags ${M_DEPS})
  if(M_GAME)
    set_target_properties(${M_NAME} PROPERTIES
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    set_property(GLOBAL APPEND PROPERTY QZK_GAME_MODULES ${M_NAME})
  endif()
endfunction()

# qzk_test(NAME <exe> SOURCES ... [LIBS ...])
function(qzk_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE qzk_flags ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${T_NAME}_TESTS)
  # The environment is set after discovery on every discovered test (a list
  # value passed through gtest_discover_tests keeps only its first item).
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_env.cmake)
  file(WRITE ${env_file} "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT \"QZK_TOOL_DIR=${QZK_TOOL_DIR};QZK_SOURCE_DIR=${QZK_ROOT};QZK_BINARY_DIR=${CMAKE_BINARY_DIR}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# qzk_bench(NAME <exe> SOURCES ... [LIBS ...])
function(qzk_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE qzk_flags ${B_LIBS} benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY QZK_BENCHES ${B_NAME})
endfunction()

# qzk_fuzzer(NAME <exe> SOURCES ... [LIBS ...] CORPUS <dir>)
function(qzk_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE qzk_flags ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  # scripts/fuzz.sh runs each fuzzer from the build folder itself.
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_property(GLOBAL APPEND PROPERTY QZK_FUZZERS "${F_NAME}=${F_CORPUS}")
endfunction()

# The game library: every GAME module, whole, behind the three exports.
function(qzk_add_game_library)
  get_property(mods GLOBAL PROPERTY QZK_GAME_MODULES)
  # Every object of every game module goes in whole; linking the modules
  # themselves as well brings in their other dependencies (the archives add
  # nothing more, their symbols being defined already).
  set(objs "")
  foreach(m ${mods})
    list(APPEND objs $<TARGET_OBJECTS:${m}>)
  endforeach()
  add_library(QuorinZogKart SHARED ${QZK_ROOT}/cmake/empty.cpp ${objs})
  set_target_properties(QuorinZogKart PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_libraries(QuorinZogKart PRIVATE qzk_flags ${mods})
  target_link_options(QuorinZogKart PRIVATE -Wl,--version-script=${QZK_ROOT}/cmake/exports.map -Wl,--no-undefined)
  get_property(benches GLOBAL PROPERTY QZK_BENCHES)
  add_custom_target(bench DEPENDS ${benches})
endfunction()

# Lists the fuzzers and their corpora for scripts/fuzz.sh; "fuzzers" builds them all.
function(qzk_write_fuzzer_list)
  get_property(fz GLOBAL PROPERTY QZK_FUZZERS)
  set(text "")
  set(targets "")
  foreach(f ${fz})
    string(APPEND text "${f}\n")
    string(REGEX REPLACE "=.*" "" t "${f}")
    list(APPEND targets ${t})
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${text}")
  add_custom_target(fuzzers DEPENDS ${targets})
endfunction()
