# Fails when a file of the engine includes a folder above its own.
#
#   cmake -DSOURCE_DIR=<repository> -P tests/engine/LayerCheck.cmake
#
# The folders of engine/, lowest first:
#   data                        the timetable files, sets and their stores; knows nothing of
#                               the search (what the search keeps beside a file or a set, it
#                               makes and frees itself)
#   search/t9, stoptimetables   side by side: name matching by keypad digits, and stop timetables
#   search/results              the search request, the stored results, their access and
#                               listings
#   search/connections          the connection search run, which fills the results
#   api                         the library's exported functions
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "LayerCheck: pass -DSOURCE_DIR=<repository>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/LayerRules.cmake)
trasa_check_layers(${SOURCE_DIR} engine
    data
    search/t9+search/stoptimetables
    search/results
    search/connections
    api)
