# The check of a test program marked UNSHADED (see qzk_test in Qzk.cmake):
# its frames are drawn without colours, so nothing in it may read pixels.
# Included by Qzk.cmake; tests/cmake/UnshadedTest.cmake runs it in script mode.

# Stops the configuration when the UNSHADED program NAME could read pixels:
# it links a library that reads them back (from GL or from saved frames), or
# one of its own SOURCES names glReadPixels or readPng.
function(qzk_check_unshaded name sources libs)
  foreach(lib qzk_gl_test_support qzk_test_png qzk_test_race_pictures)
    if(lib IN_LIST libs)
      message(FATAL_ERROR "${name} is UNSHADED (its frames have no colours) but links ${lib}, which reads pixels")
    endif()
  endforeach()
  foreach(src ${sources})
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(STRINGS ${path} reads REGEX "glReadPixels|readPng")
    if(reads)
      message(FATAL_ERROR "${name} is UNSHADED (its frames have no colours) but ${src} reads pixels")
    endif()
  endforeach()
endfunction()
