# Writes the module graph as a Mermaid diagram (docs/module-graph.md) from the
# module table that the configure step writes (qzk_modules.cmake): one box per
# module, grouped by layer, and an arrow from each module to every module it
# declares as a dependency.
# cmake -DQZK_MODULE_TABLE=<table> -DOUTPUT=<file> -P ModuleGraphDoc.cmake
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
  "its layer; an arrow goes from a module to each module it declares it uses.\n"
  "Upper layers reach lower ones only; see [architecture.md](architecture.md).\n\n")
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
foreach(entry ${sorted})
  string(REGEX REPLACE "^[^ ]* " "" m "${entry}")
  set(deps ${QZK_CHECK_${m}_DEPS})
  list(REMOVE_DUPLICATES deps)
  list(SORT deps)
  foreach(d ${deps})
    string(APPEND text "  ${m} --> ${d}\n")
  endforeach()
endforeach()
string(APPEND text "```\n")
file(WRITE ${OUTPUT} "${text}")
