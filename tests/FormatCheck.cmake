# Fails, naming each file, when a C or C++ source under SOURCE_DIR differs from what clang-format
# makes of it with the committed .clang-format. Build folders, the fuzz corpus and this check's own
# fixture (which holds a misformatted file on purpose) are left out.
#   cmake -DSOURCE_DIR=<tree> [-DCLANG_FORMAT=<program>] -P FormatCheck.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "FormatCheck: SOURCE_DIR is not set")
endif()
if(NOT CLANG_FORMAT)
    find_program(CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)
endif()

file(GLOB_RECURSE _sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.c ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp)
list(FILTER _sources EXCLUDE REGEX "^(build|\\.git|fuzz/corpus|tests/support/format-fixture)/")
list(SORT _sources)
list(LENGTH _sources _count)
if(_count EQUAL 0)
    message(FATAL_ERROR "FormatCheck: no C or C++ source under ${SOURCE_DIR}")
endif()

# clang-format is started for a hundred files at a time so that a command line stays short.
set(_misformatted "")
while(_sources)
    list(LENGTH _sources _left)
    if(_left GREATER 100)
        list(SUBLIST _sources 0 100 _batch)
        list(SUBLIST _sources 100 -1 _sources)
    else()
        set(_batch ${_sources})
        set(_sources "")
    endif()
    execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run --Werror ${_batch}
                    WORKING_DIRECTORY ${SOURCE_DIR}
                    RESULT_VARIABLE _result
                    ERROR_VARIABLE _report)
    if(NOT _result EQUAL 0)
        string(REGEX MATCHALL "[^\n]+: (error|warning): code should be clang-formatted" _lines
               "${_report}")
        foreach(_line IN LISTS _lines)
            string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning): .*" "" _file "${_line}")
            list(APPEND _misformatted ${_file})
        endforeach()
        if(NOT _lines)
            message(FATAL_ERROR "FormatCheck: clang-format failed:\n${_report}")
        endif()
    endif()
endwhile()

list(REMOVE_DUPLICATES _misformatted)
if(_misformatted)
    list(JOIN _misformatted "\n  " _names)
    message(FATAL_ERROR "These files differ from .clang-format (run clang-format -i on them):\n  ${_names}")
endif()
message(STATUS "FormatCheck: ${_count} files follow .clang-format")
