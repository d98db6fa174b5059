# Fails, naming the command that brings it up to date, when the committed
# module graph (COMMITTED) differs from the one just written (FRESH).
# cmake -DFRESH=<file> -DCOMMITTED=<file> -P CompareDoc.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} is not the build's module graph (just written to ${FRESH}); "
    "bring it up to date with: cmake --build <build folder> --target module_graph_doc")
endif()
