# The outcome of one case of a check run in script mode, shared by the tests
# of the configuration's checks (CheckModulesTest.cmake, UnshadedTest.cmake,
# ModuleGraphDocTest.cmake, ArchitectureDocTest.cmake).

# Prints the case's outcome and sets OUT to 1 when it failed, else 0: EXPECT
# is PASS (the check must succeed) or a regular expression that the message
# TEXT of the failing check (exit STATUS) must match.
function(qzk_case_outcome out name expect status text)
  set(failed 0)
  if(expect STREQUAL "PASS")
    if(NOT status EQUAL 0)
      set(failed 1)
    endif()
  elseif(status EQUAL 0 OR NOT text MATCHES "${expect}")
    set(failed 1)
  endif()
  if(failed)
    message("FAILED: ${name} (status ${status}), expected ${expect}, got:\n${text}")
  else()
    message(STATUS "ok: ${name}")
  endif()
  set(${out} ${failed} PARENT_SCOPE)
endfunction()

# Adds a case's outcome (FAILED, 0 or 1, from qzk_case_outcome) to the tally
# of the script that runs the cases, its "failures" and "count"; called from
# the script's case function, whose caller holds the tally.
macro(qzk_case_tally failed)
  math(EXPR failures "${failures} + ${failed}")
  math(EXPR count "${count} + 1")
  set(failures ${failures} PARENT_SCOPE)
  set(count ${count} PARENT_SCOPE)
endmacro()

# Ends the script that ran the cases: fails with the number of failed cases
# of WHAT, else reports the number that passed.
function(qzk_case_summary what)
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of ${count} ${what} cases failed")
  endif()
  message(STATUS "${count} ${what} cases passed")
endfunction()
