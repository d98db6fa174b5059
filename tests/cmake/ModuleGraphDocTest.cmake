# Writes the module graph document from small module tables, one per case,
# and compares its arrows and its dependency list with ones worked out by
# hand. Every table has the modules top (layer game), left, right and lone
# (services) and base (core); a case gives the edges.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CaseOutcome.cmake)

set(failures 0)
set(count 0)
file(MAKE_DIRECTORY ${WORK})

# doc_case(NAME EDGES <from>-><to> ... (ARROWS <from>--><to> ... LINES <line> ...
#          | FAILS <regex>))
# ARROWS are all the arrows the diagram must draw, LINES lines the
# dependency list must hold.
function(doc_case name)
  cmake_parse_arguments(C "" "FAILS" "EDGES;ARROWS;LINES" ${ARGN})
  string(CONCAT table "set(QZK_CHECK_LAYER_NAMES core services game)\n"
    "set(QZK_CHECK_MODULES top left right lone base)\n")
  foreach(m top left right lone base)
    set(deps_${m} "")
  endforeach()
  foreach(edge ${C_EDGES})
    string(REPLACE "->" ";" ends "${edge}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    list(APPEND deps_${from} ${to})
  endforeach()
  foreach(entry "top;Top;2" "left;Left;1" "right;Right;1" "lone;Lone;1" "base;Base;0")
    list(GET entry 0 m)
    list(GET entry 1 folder)
    list(GET entry 2 layer)
    string(APPEND table "set(QZK_CHECK_${m}_FOLDER src/${folder})\nset(QZK_CHECK_${m}_LAYER ${layer})\n"
      "set(QZK_CHECK_${m}_DEPS ${deps_${m}})\n")
  endforeach()
  file(WRITE ${WORK}/${name}.cmake "${table}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DQZK_MODULE_TABLE=${WORK}/${name}.cmake -DOUTPUT=${WORK}/${name}.md
      -P ${QZK_ROOT}/cmake/ModuleGraphDoc.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  if(C_FAILS)
    set(expect "${C_FAILS}")
  else()
    set(expect PASS)
    if(status EQUAL 0)
      file(STRINGS ${WORK}/${name}.md lines)
      set(arrows "")
      set(in_diagram OFF)
      foreach(line IN LISTS lines)
        if(line MATCHES "^```mermaid")
          set(in_diagram ON)
        elseif(line MATCHES "^```")
          set(in_diagram OFF)
        elseif(in_diagram AND line MATCHES "^ *([a-z]+) --> ([a-z]+)$")
          list(APPEND arrows "${CMAKE_MATCH_1}-->${CMAKE_MATCH_2}")
        endif()
      endforeach()
      list(SORT arrows)
      set(want ${C_ARROWS})
      list(SORT want)
      if(NOT arrows STREQUAL want)
        set(status 1)
        set(text "arrows drawn: ${arrows}\nexpected: ${want}\n")
      endif()
      foreach(line ${C_LINES})
        if(NOT line IN_LIST lines)
          set(status 1)
          string(APPEND text "the list lacks the line: ${line}\n")
        endif()
      endforeach()
      if(NOT status EQUAL 0)
        file(READ ${WORK}/${name}.md doc)
        string(APPEND text "in:\n${doc}")
      endif()
    endif()
  endif()
  qzk_case_outcome(failed ${name} "${expect}" "${status}" "${text}")
  qzk_case_tally(${failed})
endfunction()

# A diamond with a shortcut: top reaches base through left and through
# right, so its own arrow to base is not drawn; the list keeps it.
doc_case(diamond
  EDGES top->left top->right top->base left->base right->base lone->base
  ARROWS top-->left top-->right left-->base right-->base lone-->base
  LINES "- `Top`: `Base`, `Left`, `Right`" "- `Left`: `Base`" "- `Lone`: `Base`" "- `Base`: none")
# A shortcut over a longer path, and over a shorter one beside it.
doc_case(chain
  EDGES top->left left->right right->lone lone->base top->base top->right left->base
  ARROWS top-->left left-->right right-->lone lone-->base
  LINES "- `Top`: `Base`, `Left`, `Right`" "- `Left`: `Base`, `Right`" "- `Right`: `Lone`")
# Nothing redundant: every edge is drawn.
doc_case(no_shortcut
  EDGES top->left top->right left->base lone->right
  ARROWS top-->left top-->right left-->base lone-->right
  LINES "- `Top`: `Left`, `Right`" "- `Right`: none")
doc_case(cycle EDGES left->right right->left top->left FAILS "cycle among: .*left")

qzk_case_summary("module-graph document")
