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
