# Fails when a program exports a definition in the Ogre namespace. The
# particle effects' classes carry names that OGRE's own library defines too;
# an exported one would take the place of OGRE's for every library loaded
# with the program. Run as: cmake -DFILES=<programs> -P CheckHiddenSymbols.cmake
# One nm reads every program (a line per symbol, after its file's name), and
# grep keeps the Ogre:: lines: nm started once per program cost a tenth of a
# second each.
find_program(NM nm REQUIRED)
find_program(GREP grep REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only -C -A ${FILES}
                COMMAND ${GREP} "Ogre::"
                OUTPUT_VARIABLE out RESULTS_VARIABLE statuses ERROR_QUIET)
list(GET statuses 0 nm_status)
if(NOT nm_status EQUAL 0)
  # Name the program nm could not read.
  foreach(f ${FILES})
    execute_process(COMMAND ${NM} -D --defined-only ${f} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "nm could not read ${f}")
    endif()
  endforeach()
  message(FATAL_ERROR "nm failed (status ${nm_status})")
endif()
set(bad "")
foreach(f ${FILES})
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${f}")
  string(REGEX MATCHALL "${pattern}:[^\n]*" found "${out}")
  if(found)
    list(LENGTH found n)
    list(GET found 0 first)
    string(LENGTH "${f}:" skip)
    string(SUBSTRING "${first}" ${skip} -1 first)
    string(APPEND bad "${f} exports ${n} Ogre:: definition(s), e.g.${first}\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${bad}")
endif()
list(LENGTH FILES count)
message(STATUS "${count} program(s) export no Ogre:: definition")
