# Runs the check of the architecture document's module list over small
# documents written here, one per case, against one module table: Platform
# (device), Lo (core), Mid and Side/Deep (services). A case's document is
# its text with "|" for a line break and "%" for a semicolon.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CaseOutcome.cmake)

set(failures 0)
set(count 0)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/table.cmake
  "set(QZK_CHECK_LAYER_NAMES device core services)\n"
  "set(QZK_CHECK_MODULES QzkPlatform lo mid deep)\n"
  "set(QZK_CHECK_QzkPlatform_FOLDER Platform)\nset(QZK_CHECK_QzkPlatform_LAYER 0)\n"
  "set(QZK_CHECK_lo_FOLDER src/Lo)\nset(QZK_CHECK_lo_LAYER 1)\n"
  "set(QZK_CHECK_mid_FOLDER src/Mid)\nset(QZK_CHECK_mid_LAYER 2)\n"
  "set(QZK_CHECK_deep_FOLDER src/Side/Deep)\nset(QZK_CHECK_deep_LAYER 2)\n")

# arch_case(NAME EXPECT <regex or PASS> DOC <text>)
function(arch_case name)
  cmake_parse_arguments(C "" "EXPECT;DOC" "" ${ARGN})
  string(REPLACE "|" "\n" doc "${C_DOC}")
  string(REPLACE "%" ";" doc "${doc}")
  file(WRITE ${WORK}/${name}.md "${doc}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DQZK_MODULE_TABLE=${WORK}/table.cmake -DDOC=${WORK}/${name}.md
      -P ${QZK_ROOT}/cmake/ArchitectureDoc.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  qzk_case_outcome(failed ${name} "${C_EXPECT}" "${status}" "${out}${err}")
  qzk_case_tally(${failed})
endfunction()

# CMake wraps the first line of a message, which holds the document's path,
# wherever the path's length puts the break; the expectations allow a break
# at any space of that line.

# The parts every document shares: a section before the list that names a
# module and a folder that is none, and one after it.
set(before "# Map|## Layers|- `Lo` — a module named outside the list.|- `Gone` — a name outside the list.|")
set(after "|## Interfaces|- `Mid` — named again outside the list.")
set(device "|**device**||- `Platform` — the device.")
set(core "|**core**||- `Lo` — the lowest% it uses `Platform` [its list].")

# An entry's lead may name several modules and wrap; names in an entry's
# text and outside the list do not count; a sub-item is an entry.
arch_case(true_list EXPECT PASS
  DOC "${before}## Modules||**services**||- `Mid`,|  `Side/Deep` — the middle, which uses `Lo` and `Nowhere/Else`.${core}${device}${after}")
arch_case(sub_item EXPECT PASS
  DOC "${before}## Modules||**services**||- `Mid` — the middle:|  - `Side/Deep` — a part of it.${core}${device}${after}")
arch_case(missing EXPECT "missing\\.md:[ \n]+its[ \n].*\n +leaves out the module\\(s\\) Side/Deep\n"
  DOC "${before}## Modules||**services**||- `Mid` — the middle.${core}${device}${after}")
# Named in another entry's text or outside the list is still left out.
arch_case(named_in_text_only EXPECT "leaves out the module\\(s\\) Platform, Side/Deep\n"
  DOC "${before}## Modules||**services**||- `Mid` — the middle, over `Side/Deep`.${core}|## Devices|- `Platform` — the device.${after}")
arch_case(extra EXPECT "extra\\.md:[ \n]+its[ \n].*\n +names what is no module of the build: Side/Gone, Side\n"
  DOC "${before}## Modules||**services**||- `Mid` — the middle.|- `Side/Deep`, `Side/Gone` — gone.|- `Side` — no module.${core}${device}${after}")
arch_case(other_layer EXPECT "lists module\\(s\\) under another layer: Lo \\(listed under services, its layer is core\\)\n"
  DOC "${before}## Modules||**services**||- `Mid` — the middle.|- `Side/Deep` — deep.|- `Lo` — the lowest.${device}${after}")
# Each fault is named, one line each.
arch_case(every_fault EXPECT "leaves out the module\\(s\\) Lo, Side/Deep\n +names what is no module of the build: Up\n +lists module\\(s\\) under another layer: Mid \\(listed under core"
  DOC "${before}## Modules||**services**||- `Up` — above.|**core**||- `Mid` — the middle.${device}${after}")

# An entry whose names are not followed by " — " is named by its first line,
# whatever stands in the separator's place; its module is not also reported
# as left out (the one fault named first), and the entries after it are read
# as before.
set(list_head "its[ \n]+module[ \n]+list[ \n]+is[ \n]+not[ \n]+the[ \n]+build's:\n+ +")
set(intro "${list_head}has an entry whose names are not followed by \" — \": ")
foreach(sep "hyphen| - " "en_dash| – " "colon|: " "unspaced_dash|—" "words_first| deep — ")
  string(REPLACE "|" ";" sep "${sep}")
  list(GET sep 0 name)
  list(GET sep 1 text)
  arch_case(malformed_${name} EXPECT "${intro}- `Side/Deep`${text}deep\\.\n"
    DOC "${before}## Modules||**services**||- `Side/Deep`${text}deep.|- `Mid` — the middle.${core}${device}${after}")
endforeach()
# The last entry of the list, wrapped over two lines, without its separator.
arch_case(malformed_last EXPECT "${intro}- `Platform` the device,\n"
  DOC "${before}## Modules||**services**||- `Mid` — the middle.|- `Side/Deep` — deep.${core}|**device**||- `Platform` the device,|  its services.${after}")
# A module listed twice, by two entries or in one lead, fails.
arch_case(listed_twice EXPECT "${list_head}lists module\\(s\\) more than once: Mid\n"
  DOC "${before}## Modules||**services**||- `Mid` — the middle.|- `Side/Deep`, `Mid` — deep.${core}${device}${after}")
arch_case(twice_in_one_lead EXPECT "lists module\\(s\\) more than once: Lo\n"
  DOC "${before}## Modules||**services**||- `Mid` — the middle.|- `Side/Deep` — deep.|**core**||- `Lo`, `Lo` — twice.${device}${after}")

qzk_case_summary("architecture-document")
