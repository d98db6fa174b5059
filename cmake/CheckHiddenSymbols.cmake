# Fails when a program exports a definition in the Ogre namespace. The
# particle effects' classes carry names that OGRE's own library defines too;
# an exported one would take the place of OGRE's for every library loaded
# with the program. Run as: cmake -DFILES=<programs> -P CheckHiddenSymbols.cmake
find_program(NM nm REQUIRED)
set(bad "")
foreach(f ${FILES})
  execute_process(COMMAND ${NM} -D --defined-only -C ${f} OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm could not read ${f}")
  endif()
  string(REGEX MATCHALL "[^\n]*Ogre::[^\n]*" found "${out}")
  if(found)
    list(LENGTH found n)
    list(GET found 0 first)
    string(APPEND bad "${f} exports ${n} Ogre:: definition(s), e.g.${first}\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${bad}")
endif()
list(LENGTH FILES count)
message(STATUS "${count} program(s) export no Ogre:: definition")
