# Joins text files into one, in the order given.
#   cmake -DOUTPUT=<file> -DINPUTS=<a|b|c> -P concat_files.cmake
# Each part ends with a line feed and a semicolon, so that a file without a
# final line end or statement end cannot run into the next.

foreach(var INPUTS OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "concat_files.cmake: ${var} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" inputs "${INPUTS}")
set(joined "")
foreach(input IN LISTS inputs)
    file(READ "${input}" part)
    string(APPEND joined "${part}\n;\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${joined}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
