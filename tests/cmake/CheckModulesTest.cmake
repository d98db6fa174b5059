# Runs the module-graph check over small trees written here, one per case,
# and compares its verdict and message with the expected ones. Each tree has
# the modules lo (layer core, src/Lo), mid and side (layer services, src/Mid,
# src/Side) and the device folder Platform. A case may give mid a second
# folder, src/Wheel, and the edges between its two folders.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CaseOutcome.cmake)

set(failures 0)
set(count 0)

# case(NAME EXPECT <regex or PASS> DEPS_MID <deps> DEPS_SIDE <deps>
#      [WHEEL] [EDGES_MID <from>-><to> ...] FILES <path> <text> ...)
function(graph_case name)
  cmake_parse_arguments(C "WHEEL" "EXPECT" "DEPS_LO;DEPS_MID;DEPS_SIDE;EDGES_MID;FILES" ${ARGN})
  set(mid_folders src/Mid)
  if(C_WHEEL)
    list(APPEND mid_folders src/Wheel)
  endif()
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/Lo/Lo.h "int lo();\n")
  file(WRITE ${root}/src/Mid/Mid.h "int mid();\n")
  file(WRITE ${root}/src/Side/Side.h "int side();\n")
  file(WRITE ${root}/Platform/Device.h "int device();\n")
  set(files ${C_FILES})
  while(files)
    list(POP_FRONT files path text)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE ${root}/${path} "${text}\n")
  endwhile()
  file(WRITE ${root}/table.cmake
    "set(QZK_CHECK_LAYER_NAMES device core services)\n"
    "set(QZK_CHECK_MODULES QzkPlatform lo mid side)\n"
    "set(QZK_CHECK_QzkPlatform_FOLDER Platform)\nset(QZK_CHECK_QzkPlatform_FOLDERS Platform)\n"
    "set(QZK_CHECK_QzkPlatform_LAYER 0)\nset(QZK_CHECK_QzkPlatform_DEPS)\n"
    "set(QZK_CHECK_lo_FOLDER src/Lo)\nset(QZK_CHECK_lo_FOLDERS src/Lo)\n"
    "set(QZK_CHECK_lo_LAYER 1)\nset(QZK_CHECK_lo_DEPS ${C_DEPS_LO})\n"
    "set(QZK_CHECK_mid_FOLDER src/Mid)\nset(QZK_CHECK_mid_FOLDERS ${mid_folders})\n"
    "set(QZK_CHECK_mid_LAYER 2)\nset(QZK_CHECK_mid_DEPS ${C_DEPS_MID})\n"
    "set(QZK_CHECK_mid_FOLDER_EDGES ${C_EDGES_MID})\n"
    "set(QZK_CHECK_side_FOLDER src/Side)\nset(QZK_CHECK_side_FOLDERS src/Side)\n"
    "set(QZK_CHECK_side_LAYER 2)\nset(QZK_CHECK_side_DEPS ${C_DEPS_SIDE})\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DQZK_ROOT=${root} -DQZK_MODULE_TABLE=${root}/table.cmake
      -P ${QZK_ROOT}/cmake/CheckModules.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  qzk_case_outcome(failed ${name} "${C_EXPECT}" "${status}" "${out}${err}")
  qzk_case_tally(${failed})
endfunction()

graph_case(clean EXPECT PASS DEPS_MID lo QzkPlatform
  FILES src/Mid/Mid.cpp "#include \"Lo/Lo.h\"|#include \"Platform/Device.h\"|#include <cstdio>"
        Platform/Device.cpp "#include <unistd.h>|int device() { char b[9]; return getcwd(b, 9) != 0; }")
graph_case(higher_layer EXPECT "src/Lo/Lo.cpp: #include \"Mid/Mid.h\": src/Lo \\(layer core\\) must not include src/Mid \\(layer services, higher\\)"
  DEPS_LO mid FILES src/Lo/Lo.cpp "#include \"Mid/Mid.h\"")
graph_case(undeclared EXPECT "src/Mid/Mid.cpp: #include \"Side/Side.h\": mid does not declare side in its DEPS"
  FILES src/Mid/Mid.cpp "#include \"Side/Side.h\"")
graph_case(unused_dependency EXPECT "src/Mid/CMakeLists.txt: mid declares lo in its DEPS but no file of mid includes it"
  DEPS_MID lo)
graph_case(cycle EXPECT "module cycle: (mid -> side -> mid|side -> mid -> side)"
  DEPS_MID side DEPS_SIDE mid
  FILES src/Mid/Mid.cpp "#include \"Side/Side.h\"" src/Side/Side.cpp "#include \"Mid/Mid.h\"")
graph_case(stand_in_controls EXPECT "src/Mid/Mid.cpp: #include \"Platform/Control/Clock.h\": the stand-in's controls"
  FILES src/Mid/Mid.cpp "#include \"Platform/Control/Clock.h\"")
graph_case(no_module_folder EXPECT "src/Mid/Mid.cpp: #include \"General/Nowhere/X.h\": src/General/Nowhere is no module folder"
  FILES src/Mid/Mid.cpp "#include \"General/Nowhere/X.h\"")
graph_case(device_includes_game EXPECT "Platform/Device.cpp: #include \"src/Lo/Lo.h\": the device layer includes nothing of the game"
  FILES Platform/Device.cpp "#include \"src/Lo/Lo.h\"")
graph_case(system_header EXPECT "src/Lo/Lo.cpp: #include <unistd.h>: the game reaches the machine only through the device interface"
  FILES src/Lo/Lo.cpp "#include <cstdio>|#include <unistd.h>")
graph_case(system_folder_header EXPECT "src/Side/Side.h: #include <sys/stat.h>: the game reaches"
  FILES src/Side/Side.h "#include <sys/stat.h>")
graph_case(working_folder_call EXPECT "src/Mid/Mid.cpp: calls chdir: the game reaches the machine only"
  FILES src/Mid/Mid.cpp "int f() { return chdir (\"x\"); }")
graph_case(assert_call EXPECT "src/Lo/Lo.cpp: calls __assert_fail:"
  FILES src/Lo/Lo.cpp "void f() { __assert_fail(\"x\", __FILE__, 1, \"f\"); }")
# Names that only contain a refused one are not calls of it.
graph_case(similar_names EXPECT PASS
  FILES src/Lo/Lo.cpp "int my_getcwd(int); int x = my_getcwd(1); // getcwd is Platform's")

# The folders of one library include each other only along its declared
# edges, and each declared edge is used.
graph_case(undeclared_folder_edge WHEEL
  EXPECT "src/Wheel/Wheel.cpp: #include \"Mid/Mid.h\": src/Wheel must not include src/Mid: mid does not list the edge src/Wheel->src/Mid in its FOLDER_EDGES"
  FILES src/Wheel/Wheel.cpp "#include \"Mid/Mid.h\"")
# The declared direction passes, the other one is the only fault.
graph_case(declared_folder_edge WHEEL EDGES_MID src/Wheel->src/Mid
  EXPECT "module graph: 1 fault\\(s\\):[ \n]+src/Mid/Mid.cpp: #include \"Wheel/Wheel.h\": src/Mid must not include src/Wheel"
  FILES src/Wheel/Wheel.cpp "#include \"Mid/Mid.h\"" src/Mid/Mid.cpp "#include \"Wheel/Wheel.h\""
        src/Wheel/Wheel.h "int wheel();")
graph_case(unused_folder_edge WHEEL EDGES_MID src/Mid->src/Wheel
  EXPECT "src/Mid/CMakeLists.txt: mid lists the edge src/Mid->src/Wheel in its FOLDER_EDGES but no file includes from src/Mid to src/Wheel"
  FILES src/Wheel/Wheel.h "int wheel();")
# Includes in angle brackets name modules too; other ones are system headers.
graph_case(angle_higher_layer EXPECT "src/Lo/Lo.cpp: #include <Mid/Mid.h>: src/Lo \\(layer core\\) must not include src/Mid \\(layer services, higher\\)"
  DEPS_LO mid FILES src/Lo/Lo.cpp "#include <vector>|#include <Mid/Mid.h>")
graph_case(angle_no_module_folder EXPECT "src/Lo/Lo.cpp: #include <ZogKart/GameProcess/AppGameManager.h>: src/ZogKart/GameProcess is no module folder"
  FILES src/Lo/Lo.cpp "#include <ZogKart/GameProcess/AppGameManager.h>")
graph_case(angle_declared EXPECT PASS DEPS_MID lo
  FILES src/Mid/Mid.cpp "#include <Lo/Lo.h>|#include <vector>|#include <GLES/gl.h>")

qzk_case_summary("module-graph")
