# Writes a C++ source that holds a binary resource file as a byte array.
#   cmake -DINPUT=<file.rcc> -DOUTPUT=<file.cpp> -DFUNCTION=<name> -P embed_rcc.cmake
# The function BundleData::<name>() returns the array's first byte.

foreach(var INPUT OUTPUT FUNCTION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "embed_rcc.cmake: ${var} is not set")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
    message(FATAL_ERROR "embed_rcc.cmake: ${INPUT} is empty")
endif()
math(EXPR size "${digits} / 2")

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twenty bytes a line keeps the generated file readable in a diff tool.
string(REGEX REPLACE "((0x..,){20})" "\\1\n    " bytes "${bytes}")

set(content "// Generated from ${INPUT} by embed_rcc.cmake. Do not edit.
#include \"bundledata.h\"

namespace {
// QResource reads the tree in place, so the data must outlive its
// registration: static storage, never freed.
alignas(16) const unsigned char ${FUNCTION}Bundle[${size}] = {
    ${bytes}
};
}

const unsigned char *BundleData::${FUNCTION}()
{
    return ${FUNCTION}Bundle;
}
")

file(WRITE "${OUTPUT}" "${content}")
