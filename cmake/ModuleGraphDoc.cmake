# Writes the module graph as a Mermaid diagram (docs/module-graph.md) from the
# module table that the configure step writes (qzk_modules.cmake): one box per
# module, grouped by layer, and the graph's transitive reduction as arrows: an
# arrow from a module to each module it declares as a dependency, except the
# ones it also reaches through another of its dependencies (the diagram stays
# within what Mermaid renderers draw). Below it, every declared dependency of
# each module as text.
# cmake -DQZK_MODULE_TABLE=<table> -DOUTPUT=<file> -P ModuleGraphDoc.cmake
cmake_minimum_required(VERSION 3.25)
include(${QZK_MODULE_TABLE})

# The node name of a module: its folder below src/ ("Platform" for the device).
function(qzk_doc_label module out)
  string(REGEX REPLACE "^src/" "" label "${QZK_CHECK_${module}_FOLDER}")
  set(${out} "${label}" PARENT_SCOPE)
endfunction()

# Modules sorted by folder, so that the text depends only on the graph.
set(sorted "")
foreach(m ${QZK_CHECK_MODULES})
  qzk_doc_label(${m} label)
  list(APPEND sorted "${label} ${m}")
endforeach()
list(SORT sorted)

set(text "# Module graph\n\n")
string(APPEND text "Written by `cmake --build <build folder> --target module_graph_doc` from the\n"
  "build's module list (each folder's `qzk_module` and `cmake/Layers.cmake`); CI\n"
  "checks that it is current. Each box is a module (its folder below `src/`), in\n"
  "its layer; an arrow goes from a module to each module it declares it uses,\n"
  "unless it also reaches that module through another one it uses (the arrows\n"
  "are the graph's transitive reduction). [Every dependency](#every-dependency)\n"
  "below lists each module's declared dependencies in full. Upper layers reach\n"
  "lower ones only; see [architecture.md](architecture.md).\n\n")
string(APPEND text "```mermaid\nflowchart TB\n")
list(LENGTH QZK_CHECK_LAYER_NAMES layers)
math(EXPR top "${layers} - 1")
foreach(index RANGE ${top} 0 -1)
  list(GET QZK_CHECK_LAYER_NAMES ${index} layer)
  set(members "")
  foreach(entry ${sorted})
    string(REGEX REPLACE "^[^ ]* " "" m "${entry}")
    if("${QZK_CHECK_${m}_LAYER}" STREQUAL "${index}")
      qzk_doc_label(${m} label)
      string(APPEND members "    ${m}[\"${label}\"]\n")
    endif()
  endforeach()
  if(members)
    string(APPEND text "  subgraph layer_${layer}[\"${layer}\"]\n${members}  end\n")
  endif()
endforeach()

# Every module each module reaches (reach_<m>), its dependencies' first: a
# pass takes the modules whose dependencies all have theirs. A pass that
# takes none leaves a cycle (check_modules names it).
set(pending ${QZK_CHECK_MODULES})
while(pending)
  set(left "")
  foreach(m ${pending})
    set(ready 1)
    set(reach ${QZK_CHECK_${m}_DEPS})
    foreach(d ${QZK_CHECK_${m}_DEPS})
      if(NOT DEFINED reach_${d})
        set(ready 0)
        break()
      endif()
      list(APPEND reach ${reach_${d}})
    endforeach()
    if(ready)
      list(REMOVE_DUPLICATES reach)
      set(reach_${m} "${reach}")
    else()
      list(APPEND left ${m})
    endif()
  endforeach()
  if(left STREQUAL pending)
    list(JOIN left ", " names)
    message(FATAL_ERROR "the module graph has a cycle among: ${names}")
  endif()
  set(pending ${left})
endwhile()

# A dependency is drawn unless another dependency of the module reaches it.
foreach(entry ${sorted})
  string(REGEX REPLACE "^[^ ]* " "" m "${entry}")
  set(deps ${QZK_CHECK_${m}_DEPS})
  list(REMOVE_DUPLICATES deps)
  list(SORT deps)
  foreach(d ${deps})
    set(through "")
    foreach(other ${deps})
      if(d IN_LIST reach_${other})
        set(through ${other})
        break()
      endif()
    endforeach()
    if(NOT through)
      string(APPEND text "  ${m} --> ${d}\n")
    endif()
  endforeach()
endforeach()
string(APPEND text "```\n")

# Every declared dependency, by folder.
string(APPEND text "\n## Every dependency\n\n"
  "Each module (its folder below `src/`) and every module it declares it uses.\n\n")
foreach(entry ${sorted})
  string(REGEX REPLACE "^[^ ]* " "" m "${entry}")
  qzk_doc_label(${m} label)
  set(names "")
  foreach(d ${QZK_CHECK_${m}_DEPS})
    qzk_doc_label(${d} dep)
    list(APPEND names ${dep})
  endforeach()
  if(names)
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    list(TRANSFORM names PREPEND "`")
    list(TRANSFORM names APPEND "`")
    list(JOIN names ", " names)
  else()
    set(names "none")
  endif()
  string(APPEND text "- `${label}`: ${names}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
