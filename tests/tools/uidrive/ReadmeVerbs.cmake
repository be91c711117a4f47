# Checks that uidrive's README lists the script verbs exactly as the driver's own table does: the
# lines between the README's markers equal what `uidrive --help-verbs` prints, and a blank line
# (which ends the last Markdown table before the end marker). On a difference it names the
# README's first line that differs, beside the line the table gives.
#   cmake -DUIDRIVE=<uidrive> -DREADME=<README.md> -P ReadmeVerbs.cmake
cmake_minimum_required(VERSION 3.25)
set(begin_marker "<!-- verbs: uidrive --help-verbs -->\n")
set(end_marker "<!-- end of verbs -->")

execute_process(COMMAND ${UIDRIVE} --help-verbs OUTPUT_VARIABLE listed RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "uidrive --help-verbs failed: ${result}")
endif()
string(APPEND listed "\n")

file(READ ${README} readme)
string(FIND "${readme}" "${begin_marker}" begin)
string(FIND "${readme}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "${README}: no list of verbs between \"${begin_marker}\" and \"${end_marker}\"")
endif()
string(LENGTH "${begin_marker}" marker_length)
math(EXPR first "${begin} + ${marker_length}")
math(EXPR length "${end} - ${first}")
string(SUBSTRING "${readme}" ${first} ${length} block)
if(block STREQUAL listed)
    return()
endif()

# The README's line number of the block's first line.
string(SUBSTRING "${readme}" 0 ${first} before)
string(REGEX MATCHALL "\n" breaks "${before}")
list(LENGTH breaks line)
math(EXPR line "${line} + 1")
# Line by line, without lists: the texts hold semicolons and brackets.
while(TRUE)
    string(FIND "${block}" "\n" block_break)
    string(FIND "${listed}" "\n" listed_break)
    string(SUBSTRING "${block}" 0 ${block_break} block_line)
    string(SUBSTRING "${listed}" 0 ${listed_break} listed_line)
    if(NOT block_line STREQUAL listed_line OR block_break EQUAL -1 OR listed_break EQUAL -1)
        break()
    endif()
    math(EXPR block_break "${block_break} + 1")
    math(EXPR listed_break "${listed_break} + 1")
    string(SUBSTRING "${block}" ${block_break} -1 block)
    string(SUBSTRING "${listed}" ${listed_break} -1 listed)
    math(EXPR line "${line} + 1")
endwhile()
message(FATAL_ERROR "${README}:${line}: the list of verbs differs from uidrive's table\n"
                    "  README: ${block_line}\n"
                    "  table:  ${listed_line}\n"
                    "Put the output of `uidrive --help-verbs` between the markers.")
