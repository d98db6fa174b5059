# Build helpers shared by every folder: dependencies, one static library per
# subsystem folder, tests, benchmarks, fuzzers and the exported game library.

get_filename_component(QZK_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(QZK_TOOL_DIR ${CMAKE_BINARY_DIR}/tools)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UnshadedCheck.cmake)

# Compiles through ccache when it is installed and no launcher was chosen,
# by way of cmake/ccache-launch.sh: it reads CCACHE_DIR (else the home
# folder's .ccache) at each compile, not at configure time, and compiles
# without the cache when that folder cannot be written. Paths below the
# source root are hashed relative to it, so that another clone of the tree
# (CI after a session) reuses what was compiled here.
option(QZK_CCACHE "Compile through ccache when it is installed" ON)
macro(qzk_use_ccache)
  find_program(QZK_CCACHE_PROGRAM ccache)
  if(QZK_CCACHE AND QZK_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(launcher /bin/sh ${QZK_ROOT}/cmake/ccache-launch.sh ${QZK_CCACHE_PROGRAM} ${QZK_ROOT})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  endif()
endmacro()

# QZK_FONT: the DejaVu Sans font file as fontconfig finds it
# (scripts/find-font.sh), for the sample title's fonts and the tests' own;
# empty when it is missing.
macro(qzk_find_font)
  execute_process(COMMAND bash ${QZK_ROOT}/scripts/find-font.sh
    OUTPUT_VARIABLE QZK_FONT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE font_error RESULT_VARIABLE font_status)
  if(NOT font_status EQUAL 0)
    message(WARNING "${font_error}")
    set(QZK_FONT "")
  endif()
endmacro()

macro(qzk_find_dependencies)
  qzk_use_ccache()
  qzk_find_font()
  find_package(PkgConfig REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(Threads REQUIRED)
  find_package(Boost REQUIRED)
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
  pkg_check_modules(GLES1 REQUIRED IMPORTED_TARGET glesv1_cm)
  pkg_check_modules(GLIBMM REQUIRED IMPORTED_TARGET glibmm-2.4)
  pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
  pkg_check_modules(OGRE REQUIRED IMPORTED_TARGET OGRE)
  find_library(TINYXML_LIB tinyxml REQUIRED)
  add_library(qzk_tinyxml INTERFACE)
  target_link_libraries(qzk_tinyxml INTERFACE ${TINYXML_LIB})
  target_compile_definitions(qzk_tinyxml INTERFACE TIXML_USE_STL)
  if(QZK_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
    # Test programs' own sources: no optimisation and no debug information,
    # after the build type's flags. A test's failure names its file and line
    # without it, and the sanitizers' reports name each frame's function and,
    # in the libraries under test, its line; the line tables of the tests' own
    # frames cost a sixth of their compile time. QZK_TEST_LINES=ON keeps them.
    option(QZK_TEST_LINES "Line tables for the test programs' own sources" OFF)
    add_library(qzk_test_flags INTERFACE)
    target_compile_options(qzk_test_flags INTERFACE -O0 $<IF:$<BOOL:${QZK_TEST_LINES}>,-g1,-g0>
      # A test file compiled inside a combined unit is an included file to
      # GCC, which then warns of every test fixture in an unnamed namespace.
      $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    if(QZK_FUZZ)
      # The tests' own code is not fuzzed: no coverage instrumentation, which
      # costs a quarter of its compile time.
      target_compile_options(qzk_test_flags INTERFACE -fno-sanitize=fuzzer-no-link)
    endif()
  endif()
  if(QZK_BENCH)
    find_package(benchmark REQUIRED)
  endif()

  # Flags common to every target of the project. Warning switches that only
  # one compiler knows are given to that compiler only.
  add_library(qzk_flags INTERFACE)
  target_compile_options(qzk_flags INTERFACE
    -ffp-contract=off -Wall -Wextra -Wno-unused-parameter
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-class-memaccess>)
  if(QZK_WERROR)
    target_compile_options(qzk_flags INTERFACE -Werror)
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86|AMD64|amd64")
    target_compile_options(qzk_flags INTERFACE -msse2 -mfpmath=sse)
  endif()
  target_include_directories(qzk_flags INTERFACE ${QZK_ROOT}/src ${QZK_ROOT})
  # Report positions relative to the source tree ("src/General/..."). The
  # compiler sees the source root either as the absolute path or, when ccache
  # rewrites paths below CCACHE_BASEDIR, as the path relative to the build
  # folder; both are mapped away.
  file(RELATIVE_PATH root_rel ${CMAKE_BINARY_DIR} ${QZK_ROOT})
  string(REGEX REPLACE "/$" "" root_rel "${root_rel}")
  target_compile_options(qzk_flags INTERFACE -fmacro-prefix-map=${QZK_ROOT}/= -fmacro-prefix-map=${root_rel}/=)
  # lld links the sanitized programs in about half the CPU time of the
  # default linker; without it the default one is used.
  option(QZK_LLD "Link with lld when it is installed" ON)
  if(QZK_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld QZK_HAVE_LLD)
    if(QZK_HAVE_LLD)
      # One thread a link: the build already runs as many links at once as
      # there are cores, and lld's own threads then only add their handing
      # over (a test program's link takes a fifth more CPU time with two
      # threads, and three fifths more with eight).
      target_link_options(qzk_flags INTERFACE -fuse-ld=lld LINKER:--threads=1)
    endif()
  endif()
  if(QZK_SANITIZE OR QZK_FUZZ)
    target_compile_options(qzk_flags INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(qzk_flags INTERFACE -fsanitize=address,undefined)
  endif()
  if(QZK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "QZK_FUZZ needs clang (configure with CC=clang CXX=clang++)")
    endif()
    # libFuzzer's usual build: coverage instrumentation, light optimisation
    # and line tables only, after the build type's flags. The tests and tools
    # built alongside use the same objects; the sanitizer runtime answers the
    # coverage calls where libFuzzer is not linked.
    target_compile_options(qzk_flags INTERFACE -fsanitize=fuzzer-no-link -O1 -gline-tables-only)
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

# QZK_UNITY compiles a module's sources a few at a time as one unit (up to
# QZK_UNITY_BATCH, in the folder's order), as the test programs' sources are
# (QZK_TEST_UNITY): most of a source's compile time goes to the headers it
# includes, which a unit parses once. The sources of one unit share its
# file scope, so two of them may not define the same name in an unnamed
# namespace or as static, nor leave a macro or a using-directive that the
# next one trips on; a source that cannot share goes in QZK_UNITY_ALONE
# (cmake/UnityAlone.cmake), or its name is made its own.
option(QZK_UNITY "Compile module sources a few at a time as one unit" ON)
set(QZK_UNITY_BATCH 8 CACHE STRING "Module sources per combined unit")
include(${CMAKE_CURRENT_LIST_DIR}/UnityAlone.cmake)

# qzk_module(NAME <target> [GAME] [SOURCES ...] [FOLDERS ...] [FOLDER_EDGES ...] [DEPS ...])
# One static library for the folder. Without SOURCES every .cpp of the folder
# (and of the FOLDERS) is compiled. GAME marks a module that becomes part of
# the QuorinZogKart shared library (built with hidden visibility). DEPS are
# exactly the libraries the module's own files use: the module-graph check
# (cmake/CheckModules.cmake) compares them with the folder's includes and the
# link check links the module alone against them. The folder needs a line in
# cmake/Layers.cmake.
# FOLDERS (below src/, with no CMakeLists.txt of their own) are further
# folders of the same library: folders whose files call each other both ways
# make one library, never a cycle of libraries.
# FOLDER_EDGES lists which folders of such a library may include which, one
# item "<from>-><to>" per edge, both folders below src/ (the module's own
# folder or one of its FOLDERS). The module-graph check refuses an include
# from one folder of the library into another that is not listed, and a
# listed edge that no include uses.
function(qzk_module)
  cmake_parse_arguments(M "GAME" "NAME" "SOURCES;FOLDERS;DEPS;FOLDER_EDGES" ${ARGN})
  file(RELATIVE_PATH folder ${QZK_ROOT}/src ${CMAKE_CURRENT_SOURCE_DIR})
  qzk_layer_of(${folder} layer)
  if("${layer}" STREQUAL "")
    message(FATAL_ERROR "Module folder src/${folder} (${M_NAME}) has no layer. Add the line\n"
      "  ${folder}  <layer>\nto QZK_MODULE_LAYERS in cmake/Layers.cmake, the layer being one of: ${QZK_LAYER_ORDER}.")
  endif()
  qzk_register_module(${M_NAME} src/${folder} ${layer} "${M_DEPS}")
  foreach(f ${M_FOLDERS})
    set_property(GLOBAL APPEND PROPERTY QZK_MODULE_${M_NAME}_FOLDERS src/${f})
  endforeach()
  qzk_register_folder_edges(${M_NAME} ${folder} "${M_FOLDERS}" "${M_FOLDER_EDGES}")
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(f ${M_FOLDERS})
      file(GLOB more CONFIGURE_DEPENDS ${QZK_ROOT}/src/${f}/*.cpp)
      list(APPEND M_SOURCES ${more})
    endforeach()
  endif()
  if(NOT M_SOURCES)
    # A folder of headers only.
    add_library(${M_NAME} INTERFACE)
    target_link_libraries(${M_NAME} INTERFACE qzk_flags ${M_DEPS})
    return()
  endif()
  if(QZK_UNITY)
    qzk_unity_units(${M_NAME} ${QZK_UNITY_BATCH} "Module sources" M_SOURCES ${M_SOURCES})
    # The units' own warnings, after the project's (a source's options come
    # last). A source inside a unit is an included file to GCC, which then
    # warns of every class that uses a type of an unnamed namespace. Clang
    # judges a private field unused once every member of its class is
    # defined in the unit, which a unit of several of the class's sources
    # makes true where a single source never did, and a class may keep
    # fields that nothing reads yet.
    foreach(src ${M_SOURCES})
      if(src MATCHES "_unit_[0-9]+\\.cpp$")
        set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS
          "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>;$<$<CXX_COMPILER_ID:Clang>:-Wno-unused-private-field>")
      endif()
    endforeach()
  endif()
  add_library(${M_NAME} STATIC ${M_SOURCES})
  target_link_libraries(${M_NAME} PUBLIC qzk_flags ${M_DEPS})
  if(M_GAME)
    set_target_properties(${M_NAME} PROPERTIES
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # A section per function and datum: the game library keeps only what its
    # exports reach (see qzk_add_game_library).
    target_compile_options(${M_NAME} PRIVATE -ffunction-sections -fdata-sections)
    set_property(GLOBAL APPEND PROPERTY QZK_GAME_MODULES ${M_NAME})
  endif()
  qzk_add_link_check(${M_NAME} "${M_DEPS}")
endfunction()

# The layer index of a module folder (below src/, or "Platform"); empty when
# the folder is not in the table.
function(qzk_layer_of folder out)
  set(result "")
  if(folder STREQUAL "Platform")
    set(result 0)
  else()
    list(FIND QZK_MODULE_LAYERS ${folder} at)
    if(at GREATER_EQUAL 0)
      math(EXPR at "${at} + 1")
      list(GET QZK_MODULE_LAYERS ${at} name)
      list(FIND QZK_LAYER_ORDER ${name} result)
      if(result LESS 0)
        message(FATAL_ERROR "cmake/Layers.cmake: ${folder} has the unknown layer ${name} (one of: ${QZK_LAYER_ORDER}).")
      endif()
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Records a module for the module-graph check: its target, folder, layer and
# declared dependencies.
function(qzk_register_module name folder layer deps)
  set_property(GLOBAL APPEND PROPERTY QZK_MODULES ${name})
  set_property(GLOBAL PROPERTY QZK_MODULE_${name}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY QZK_MODULE_${name}_LAYER ${layer})
  set_property(GLOBAL PROPERTY QZK_MODULE_${name}_DEPS "${deps}")
endfunction()

# Records the folder edges of a module of several folders, as "src/<from>->src/<to>".
function(qzk_register_folder_edges name folder more edges)
  set(folders ${folder} ${more})
  foreach(e ${edges})
    if(NOT e MATCHES "^([^>]+)->([^>]+)$")
      message(FATAL_ERROR "${name}: FOLDER_EDGES item \"${e}\" is not of the form <from>-><to>")
    endif()
    foreach(end ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
      if(NOT end IN_LIST folders)
        message(FATAL_ERROR "${name}: FOLDER_EDGES item \"${e}\" names ${end}, which is not one of its folders (${folders})")
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY QZK_MODULE_${name}_FOLDER_EDGES src/${CMAKE_MATCH_1}->src/${CMAKE_MATCH_2})
  endforeach()
endfunction()

# The link check of a module: a small program made of every object of the
# module and linked against its declared dependencies only, so that a use of
# an undeclared module fails to link. The "linkcheck" target builds them all.
function(qzk_add_link_check name deps)
  if(NOT TARGET qzk_linkcheck_main)
    add_library(qzk_linkcheck_main OBJECT EXCLUDE_FROM_ALL ${QZK_ROOT}/cmake/linkcheck_main.cpp)
    target_link_libraries(qzk_linkcheck_main PRIVATE qzk_flags)
    add_custom_target(linkcheck)
  endif()
  add_executable(linkcheck_${name} EXCLUDE_FROM_ALL $<TARGET_OBJECTS:qzk_linkcheck_main> $<TARGET_OBJECTS:${name}>)
  target_link_libraries(linkcheck_${name} PRIVATE qzk_flags ${deps})
  set_target_properties(linkcheck_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linkcheck)
  add_dependencies(linkcheck linkcheck_${name})
endfunction()

# Writes the module table read by cmake/CheckModules.cmake and adds the
# "check_modules" target that runs it.
function(qzk_write_module_graph)
  get_property(mods GLOBAL PROPERTY QZK_MODULES)
  set(text "# Written by the configure step for cmake/CheckModules.cmake.\n")
  string(APPEND text "set(QZK_CHECK_LAYER_NAMES ${QZK_LAYER_ORDER})\nset(QZK_CHECK_MODULES ${mods})\n")
  foreach(m ${mods})
    get_property(folder GLOBAL PROPERTY QZK_MODULE_${m}_FOLDER)
    get_property(layer GLOBAL PROPERTY QZK_MODULE_${m}_LAYER)
    get_property(deps GLOBAL PROPERTY QZK_MODULE_${m}_DEPS)
    get_property(more GLOBAL PROPERTY QZK_MODULE_${m}_FOLDERS)
    get_property(edges GLOBAL PROPERTY QZK_MODULE_${m}_FOLDER_EDGES)
    set(moddeps "")
    foreach(d ${deps})
      if(d IN_LIST mods)
        list(APPEND moddeps ${d})
      endif()
    endforeach()
    string(APPEND text "set(QZK_CHECK_${m}_FOLDER ${folder})\nset(QZK_CHECK_${m}_FOLDERS ${folder} ${more})\n"
      "set(QZK_CHECK_${m}_LAYER ${layer})\nset(QZK_CHECK_${m}_DEPS ${moddeps})\n"
      "set(QZK_CHECK_${m}_FOLDER_EDGES ${edges})\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/qzk_modules.cmake "${text}")
  set(command ${CMAKE_COMMAND} -DQZK_ROOT=${QZK_ROOT} -DQZK_MODULE_TABLE=${CMAKE_BINARY_DIR}/qzk_modules.cmake
      -P ${QZK_ROOT}/cmake/CheckModules.cmake)
  add_custom_target(check_modules COMMAND ${command} VERBATIM)
endfunction()

# The module graph as a diagram: "module_graph_doc" writes docs/module-graph.md
# from the module table (cmake/ModuleGraphDoc.cmake); "check_module_graph_doc"
# writes it into the build folder and fails when docs/module-graph.md differs.
# "check_architecture_doc" fails when the module list of docs/architecture.md
# is not the table's (cmake/ArchitectureDoc.cmake).
function(qzk_add_module_graph_doc)
  set(write ${CMAKE_COMMAND} -DQZK_MODULE_TABLE=${CMAKE_BINARY_DIR}/qzk_modules.cmake
      -P ${QZK_ROOT}/cmake/ModuleGraphDoc.cmake)
  add_custom_target(module_graph_doc
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${QZK_ROOT}/docs/module-graph.md ${write}
    COMMENT "Writing docs/module-graph.md" VERBATIM)
  set(fresh ${CMAKE_BINARY_DIR}/module-graph.md)
  add_custom_target(check_module_graph_doc
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${fresh} ${write}
    COMMAND ${CMAKE_COMMAND} -DFRESH=${fresh} -DCOMMITTED=${QZK_ROOT}/docs/module-graph.md
      -P ${QZK_ROOT}/cmake/CompareDoc.cmake
    VERBATIM)
  add_custom_target(check_architecture_doc
    COMMAND ${CMAKE_COMMAND} -DQZK_MODULE_TABLE=${CMAKE_BINARY_DIR}/qzk_modules.cmake
      -DDOC=${QZK_ROOT}/docs/architecture.md -P ${QZK_ROOT}/cmake/ArchitectureDoc.cmake
    VERBATIM)
endfunction()

# qzk_test(NAME <exe> SOURCES ... [LIBS ...] [LABELS ...]): LABELS for `ctest -L`.
# Test programs' own sources are compiled without optimisation and with line
# tables only (they are built often and run briefly; the code under test keeps
# the build type's flags). They take no precompiled header: a header
# precompiled in one clone differs from that of another, so every test source
# would miss the compiler cache in each fresh clone, while compiling the
# Google Test headers costs about what loading the precompiled one does.
# With QZK_TEST_CASES every test case is a CTest test of its own; without it
# (CI) each program is one CTest test that runs all its cases in one process.
option(QZK_TEST_CASES "One CTest test per test case (else one per test program)" ON)
# QZK_TEST_UNITY compiles a test program's sources a few at a time as one
# unit each (up to QZK_TEST_UNITY_BATCH), so that the Google Test and project
# headers are parsed once per unit instead of once per file. The unit files
# include the sources by their path below the source root, so they read the
# same in every clone and the compiler cache serves them across clones.
option(QZK_TEST_UNITY "Compile test sources a few at a time as one unit" ON)
set(QZK_TEST_UNITY_BATCH 8 CACHE STRING "Test sources per combined unit")

# The sources to compile for test program name: the combined units, or the
# sources themselves without QZK_TEST_UNITY.
function(qzk_test_units name out)
  if(NOT QZK_TEST_UNITY)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  qzk_unity_units(${name} ${QZK_TEST_UNITY_BATCH} "Test sources" units ${ARGN})
  set(${out} ${units} PARENT_SCOPE)
endfunction()

# The sources of target name as combined units of up to batch sources each,
# in the given order, each unit's first line saying what it holds (what). A unit includes its sources by their path below the
# source root, so it reads the same in every clone and the compiler cache
# serves it across clones. Sources outside the tree, other than .cpp, or
# listed in QZK_UNITY_ALONE (cmake/UnityAlone.cmake) are compiled alone.
function(qzk_unity_units name batch_size what out)
  set(units "")
  set(batch "")
  set(first "")
  set(count 0)
  set(index 0)
  foreach(src ${ARGN} QZK_END)
    if(NOT src STREQUAL "QZK_END")
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      file(RELATIVE_PATH rel ${QZK_ROOT} ${abs})
      if(rel MATCHES "^\\.\\." OR NOT rel MATCHES "\\.cpp$" OR rel IN_LIST QZK_UNITY_ALONE)
        list(APPEND units ${src})
        continue()
      endif()
      string(APPEND batch "#include \"${rel}\"\n")
      if(count EQUAL 0)
        set(first ${src})
      endif()
      math(EXPR count "${count} + 1")
    endif()
    if(count GREATER 0 AND (count EQUAL batch_size OR src STREQUAL "QZK_END"))
      if(count EQUAL 1)
        list(APPEND units ${first})
      else()
        set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_unit_${index}.cpp)
        # Written only when its text changes, so an unchanged unit is not rebuilt.
        file(CONFIGURE OUTPUT ${unit} CONTENT "// ${what} compiled as one unit.\n${batch}" @ONLY)
        list(APPEND units ${unit})
        math(EXPR index "${index} + 1")
      endif()
      set(batch "")
      set(count 0)
    endif()
  endforeach()
  set(${out} ${units} PARENT_SCOPE)
endfunction()

# The test programs' run times (cmake/TestCosts.cmake) as CTest's COST: a
# run with several programs at once starts the longest first, so that none
# of them is left running alone at the end while the other cores idle (a
# fresh build folder has no timings of its own for CTest to order by). The
# figures only order the runs; a program not listed starts after them.
include(${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake)
function(qzk_test_cost name)
  foreach(entry IN LISTS QZK_TEST_COSTS)
    if(entry MATCHES "^${name}=([0-9]+)$")
      set_tests_properties(${name} PROPERTIES COST ${CMAKE_MATCH_1})
      return()
    endif()
  endforeach()
endfunction()

# HOST_RUNS marks a program whose host runs play the sample title (or a
# copy of it): with QZK_RUN_BUILD they run that build's Release host and game
# library (environment QZK_HOST_DIR, see hostProgram() in
# tests/Support/TestSupport.h) instead of this build's sanitized ones, and
# the program carries the label "host-run". The program's own code and the
# game code it runs in process stay as this build compiles them.
# With QZK_RUN_BUILD, a program builds the files its cases read with that
# build's Release tools (environment QZK_TOOL_DIR, see toolPath()): a tool
# under the sanitizers spends a tenth of a second starting and ending, and
# the tests start several thousand. TOOL_TESTS marks a program whose cases
# test the tools themselves (their output, their refusals): it runs this
# build's sanitized tools, and every tool is run by at least one such program.
# UNSHADED marks a program that reads no pixel back, neither from GL nor from
# a saved frame: Mesa draws its frames without computing the pixels' colours
# (LP_PERF=no_shade; every GL call, vertex and triangle goes through Mesa as
# before). Shading is about a third of a whole race's CPU time under the
# sanitizers and two thirds in the Release host. Such a program may not link
# the libraries that read pixels nor name glReadPixels or readPng itself.
function(qzk_test)
  cmake_parse_arguments(T "HOST_RUNS;TOOL_TESTS;UNSHADED" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_UNSHADED)
    qzk_check_unshaded(${T_NAME} "${T_SOURCES}" "${T_LIBS}")
  endif()
  qzk_test_units(${T_NAME} units ${T_SOURCES})
  add_executable(${T_NAME} ${units})
  target_link_libraries(${T_NAME} PRIVATE qzk_flags qzk_test_flags ${T_LIBS} GTest::gmock qzk_test_main GTest::gtest
                        Threads::Threads)
  set(tools ${QZK_TOOL_DIR})
  if(QZK_RUN_BUILD AND NOT T_TOOL_TESTS)
    set(tools ${QZK_RUN_BUILD}/tools)
    add_dependencies(${T_NAME} sample_title)
  endif()
  # Mesa's software rasterizer draws in the calling thread (the test frames
  # are small, and CTest runs programs side by side). The shaders it compiles
  # go to one folder of this build, shared by every test program and every
  # host or tool they start: a program loads what an earlier one compiled
  # instead of compiling it again (LLVM's share of a race's run is about a
  # tenth). The cache is turned on here whatever the caller's environment
  # says (scripts/test.sh turns it off for everything else).
  # Drawn without shading, the same shader state compiles to other code:
  # the unshaded programs keep a cache folder of their own, so that neither
  # kind of program ever loads the other's code.
  set(cache ${CMAKE_BINARY_DIR}/mesa-shader-cache)
  if(T_UNSHADED)
    set(cache ${cache}-unshaded)
  endif()
  set(env "QZK_TOOL_DIR=${tools};QZK_SOURCE_DIR=${QZK_ROOT};QZK_BINARY_DIR=${CMAKE_BINARY_DIR};LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=false;MESA_SHADER_CACHE_DIR=${cache}")
  if(T_UNSHADED)
    string(APPEND env ";LP_PERF=no_shade")
  endif()
  if(T_HOST_RUNS)
    list(APPEND T_LABELS host-run)
    if(QZK_RUN_BUILD)
      string(APPEND env ";QZK_HOST_DIR=${QZK_RUN_BUILD}")
    endif()
  endif()
  # A whole program runs its cases in a shuffled order, so that no case leans
  # on what another left behind; the seed is printed at the start ("Note:
  # Randomizing tests' orders with a seed of N"), and QZK_TEST_SEED=N in the
  # environment replays that order (tests/Support/TestMain.cpp).
  if(NOT QZK_TEST_CASES)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_shuffle WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
    qzk_test_cost(${T_NAME})
    if(T_LABELS)
      set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
    return()
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${T_NAME}_TESTS)
  # The environment is set after discovery on every discovered test (a list
  # value passed through gtest_discover_tests keeps only its first item).
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_env.cmake)
  set(labels "")
  if(T_LABELS)
    set(labels " LABELS \"${T_LABELS}\"")
  endif()
  file(WRITE ${env_file} "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT \"${env}\"${labels})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# The sample_title target of a build with QZK_RUN_BUILD: builds the run
# build's game library, host, sample title and tools (configuring it first
# when it is new), so that one build makes the title for every test and a
# test program that depends on sample_title finds them current.
function(qzk_add_run_build_title)
  add_custom_target(sample_title
    COMMAND bash ${QZK_ROOT}/scripts/build-release.sh ${QZK_RUN_BUILD}
    WORKING_DIRECTORY ${QZK_ROOT} USES_TERMINAL VERBATIM
    COMMENT "The run build ${QZK_RUN_BUILD}: game library, host and sample title")
endfunction()

# qzk_bench(NAME <exe> SOURCES ... [LIBS ...])
# qzk_test_race_display: the race display's creation hooks
# (tests/Support/RaceDisplayHooks.cpp), registered at a program's start:
# every test, benchmark and fuzzer whose libraries reach the race links it, so
# that its karts are made as the game makes them. An object library: its
# source is compiled once, and its object goes into every program that links
# it directly (from a static library the linker would leave it out, as
# nothing calls it). The programs' own flags stay their own (PRIVATE).
function(qzk_add_race_display_hooks)
  add_library(qzk_test_race_display OBJECT ${QZK_ROOT}/tests/Support/RaceDisplayHooks.cpp)
  target_link_libraries(qzk_test_race_display PRIVATE qzk_flags $<TARGET_NAME_IF_EXISTS:qzk_test_flags>
                        PUBLIC qzk_RacingEngine_Display_CarRender qzk_RacingEngine_Display_ChaseCamera
                        qzk_RacingEngine_Car_Controller)
endfunction()

function(qzk_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE qzk_flags ${B_LIBS} benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY QZK_BENCHES ${B_NAME})
endfunction()

# qzk_fuzz_path(<fuzzer> <name> <path>): a path of this build that the
# fuzzer reads, as "extern const char* const <name>", defined in a generated
# source of its own: the fuzzer's sources then carry no path of this build,
# compile alike in every build folder and come from the compiler cache.
function(qzk_fuzz_path target name path)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// A path of this build (written by CMake, see qzk_fuzz_path).
extern const char* const ${name};
const char* const ${name} = \"${path}\";
" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()

# qzk_fuzzer(NAME <exe> SOURCES ... [LIBS ...] CORPUS <dir> [SLOW])
# SLOW: the fuzzer runs so few inputs a second that a run of scripts/fuzz.sh
# takes its whole time budget; the slow ones are listed (and started) first,
# so that at the end of a run the short ones fill the cores.
function(qzk_fuzzer)
  cmake_parse_arguments(F "SLOW" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  # A fuzzer without seeds starts from empty inputs and, in a short run,
  # may never reach past a reader's first length check.
  if(NOT IS_DIRECTORY "${F_CORPUS}")
    message(FATAL_ERROR "Fuzzer ${F_NAME}: its seed corpus ${F_CORPUS} does not exist")
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE qzk_flags ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  # scripts/fuzz.sh runs each fuzzer from the build folder itself.
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  if(F_SLOW)
    set_property(GLOBAL APPEND PROPERTY QZK_SLOW_FUZZERS "${F_NAME}=${F_CORPUS}")
  else()
    set_property(GLOBAL APPEND PROPERTY QZK_FUZZERS "${F_NAME}=${F_CORPUS}")
  endif()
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
  # Only what CreateApp reaches (and what runs at load: static constructors)
  # stays in the library; the modules' other code is left out by the linker.
  target_link_options(QuorinZogKart PRIVATE -Wl,--version-script=${QZK_ROOT}/cmake/exports.map -Wl,--gc-sections)
  # Every symbol resolved at link time; clang's sanitizer runtimes are linked
  # into the executables only, so a sanitized clang library leaves them open.
  if(NOT ((QZK_SANITIZE OR QZK_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(QuorinZogKart PRIVATE -Wl,--no-undefined)
  endif()
  get_property(benches GLOBAL PROPERTY QZK_BENCHES)
  add_custom_target(bench DEPENDS ${benches})
endfunction()

# Lists the fuzzers and their corpora for scripts/fuzz.sh, the slow ones
# first; "fuzzers" builds them all.
function(qzk_write_fuzzer_list)
  get_property(slow GLOBAL PROPERTY QZK_SLOW_FUZZERS)
  get_property(fz GLOBAL PROPERTY QZK_FUZZERS)
  set(fz ${slow} ${fz})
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

# Every executable target that the default build makes below the folder
# dir (and its subfolders).
function(qzk_collect_executables dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(result "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(optional ${t} EXCLUDE_FROM_ALL)
    if(type STREQUAL "EXECUTABLE" AND NOT optional)
      list(APPEND result ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    qzk_collect_executables(${sub} more)
    list(APPEND result ${more})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Whether target links lib, directly or through the libraries it links.
function(qzk_links_library target lib out)
  set(seen "")
  set(queue ${target})
  set(found FALSE)
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    if(lib IN_LIST links)
      set(found TRUE)
    endif()
    list(APPEND queue ${links})
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The CTest check that no program linking the particle effects exports an
# Ogre:: definition (the game library's own exports are checked by its test).
# Every module of the effects links their base module, so a program that
# links any of them links it.
function(qzk_add_hidden_symbol_check)
  qzk_collect_executables(${QZK_ROOT} programs)
  set(files "")
  foreach(p ${programs})
    qzk_links_library(${p} qzk_General_ParticleSystem_particle_Base links)
    if(links)
      list(APPEND files $<TARGET_FILE:${p}>)
    endif()
  endforeach()
  if(files)
    add_test(NAME hidden_ogre_symbols
      COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" -P ${QZK_ROOT}/cmake/CheckHiddenSymbols.cmake)
  endif()
endfunction()

# qzk_tools: every data tool (the programs that tools/ puts in QZK_TOOL_DIR).
# The run build makes them all: the tests build their fixtures with them.
function(qzk_add_tools_target)
  file(GLOB_RECURSE lists RELATIVE ${QZK_ROOT} CONFIGURE_DEPENDS ${QZK_ROOT}/tools/*CMakeLists.txt)
  add_custom_target(qzk_tools)
  foreach(l ${lists})
    get_filename_component(dir ${l} DIRECTORY)
    get_property(targets DIRECTORY ${QZK_ROOT}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      get_target_property(out ${t} RUNTIME_OUTPUT_DIRECTORY)
      if(type STREQUAL "EXECUTABLE" AND "${out}" STREQUAL "${QZK_TOOL_DIR}")
        add_dependencies(qzk_tools ${t})
      endif()
    endforeach()
  endforeach()
endfunction()
