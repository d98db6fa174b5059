# Runs the check of UNSHADED test programs (cmake/UnshadedCheck.cmake) over
# small programs written here, one per case, and compares its verdict and
# message with the expected ones: a program that reads no pixel passes; one
# that links a pixel-reading library, or whose source reads pixels from GL or
# from a saved frame, stops the configuration with a message naming it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CaseOutcome.cmake)

set(failures 0)
set(count 0)

# unshaded_case(NAME EXPECT <regex or PASS> LIBS <libs> SOURCE <text>)
function(unshaded_case name)
  cmake_parse_arguments(C "" "EXPECT;SOURCE" "LIBS" ${ARGN})
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/DriveTest.cpp "${C_SOURCE}\n")
  file(WRITE ${dir}/check.cmake
    "cmake_minimum_required(VERSION 3.25)\n"
    "include(${QZK_ROOT}/cmake/UnshadedCheck.cmake)\n"
    "qzk_check_unshaded(test_Drive \"DriveTest.cpp\" \"${C_LIBS}\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${dir}/check.cmake WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake folds a long message over lines: one space between words.
  string(REGEX REPLACE "[ \n]+" " " text "${out}${err}")
  qzk_case_outcome(failed ${name} "${C_EXPECT}" "${status}" "${text}")
  qzk_case_tally(${failed})
endfunction()

unshaded_case(drives_only EXPECT PASS LIBS "qzk_test_race_driver;qzk_test_support"
  SOURCE "TEST(Drive, Laps) { EXPECT_EQ(laps(), 3); }")
unshaded_case(links_gl_reads EXPECT "test_Drive is UNSHADED .*links qzk_gl_test_support"
  LIBS "qzk_test_support;qzk_gl_test_support" SOURCE "TEST(Drive, Laps) {}")
unshaded_case(links_frame_reads EXPECT "links qzk_test_png" LIBS "qzk_test_png" SOURCE "TEST(Drive, Laps) {}")
unshaded_case(links_race_pictures EXPECT "links qzk_test_race_pictures" LIBS "qzk_test_race_pictures"
  SOURCE "TEST(Drive, Laps) {}")
unshaded_case(source_reads_gl EXPECT "test_Drive is UNSHADED .*DriveTest.cpp reads pixels" LIBS ""
  SOURCE "void f(void* p) { glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p); }")
unshaded_case(source_reads_frame EXPECT "DriveTest.cpp reads pixels" LIBS ""
  SOURCE "bool f(Picture& p) { return readPng(\"frame_00010.png\", p); }")

qzk_case_summary("unshaded-check")
