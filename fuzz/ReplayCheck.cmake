# Checks that a replay fails when it would prove nothing: a corpus folder that is missing, not a
# folder, or holds no file (not even in a subfolder) must end the run with an error naming it,
# while a folder with one input replays it and passes.
#
#   cmake -DREPLAY=<some *_replay program> -DWORK_DIR=<scratch folder> -P fuzz/ReplayCheck.cmake
if(NOT REPLAY OR NOT WORK_DIR)
    message(FATAL_ERROR "ReplayCheck: pass -DREPLAY=<replay program> -DWORK_DIR=<scratch folder>")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/empty ${WORK_DIR}/nested/inner ${WORK_DIR}/one)
file(WRITE ${WORK_DIR}/one/input "x")
file(WRITE ${WORK_DIR}/plain-file "x")

# Each case: <folder>|<expected exit code>|<text the output must contain>
set(cases
    "${WORK_DIR}/missing|1|no corpus folder: ${WORK_DIR}/missing"
    "${WORK_DIR}/plain-file|1|no corpus folder: ${WORK_DIR}/plain-file"
    "${WORK_DIR}/empty|1|empty corpus folder: ${WORK_DIR}/empty"
    "${WORK_DIR}/nested|1|empty corpus folder: ${WORK_DIR}/nested"
    "${WORK_DIR}/one|0|replayed 1 inputs")

set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 folder)
    list(GET parts 1 expected_rc)
    list(GET parts 2 expected_text)
    execute_process(COMMAND ${REPLAY} ${folder}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${out}${err}" "${expected_text}" at)
    if(NOT rc STREQUAL expected_rc OR at EQUAL -1)
        string(APPEND failures "\n  ${folder}: exit ${rc} (want ${expected_rc}), output: ${out}${err}")
    endif()
endforeach()

# A good folder does not hide a bad one after it.
execute_process(COMMAND ${REPLAY} ${WORK_DIR}/one ${WORK_DIR}/empty RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_QUIET)
if(NOT rc STREQUAL "1")
    string(APPEND failures "\n  one folder then an empty one: exit ${rc} (want 1)")
endif()

if(failures)
    message(FATAL_ERROR "ReplayCheck:${failures}")
endif()
