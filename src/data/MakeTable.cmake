# cmake -DINPUT=table.txt -DOUTPUT=table.cpp -DARRAY=name -P MakeTable.cmake
# One string per line becomes one element of a C++ array of string views.
file(READ "${INPUT}" content)
if(content MATCHES "[^-0-9,;*\n]")
    message(FATAL_ERROR "${INPUT}: only digits, ',', ';', '*' and '-' may stand in a table")
endif()
string(REGEX MATCHALL "\n" newlines "${content}")
list(LENGTH newlines lines)
if(NOT lines EQUAL 360 OR NOT content MATCHES "\n$")
    message(FATAL_ERROR "${INPUT}: expected 360 lines, each ending in a newline, found ${lines}")
endif()
string(REGEX REPLACE "\n$" "" content "${content}")
string(REPLACE "\n" "\",\n    \"" content "${content}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
    "// Made from ${name} by the build.\n"
    "#include \"data/TableStrings.h\"\n\n"
    "namespace tables {\n\n"
    "const std::string_view ${ARRAY}[kTableSize] = {\n"
    "    \"${content}\",\n"
    "};\n\n"
    "}  // namespace tables\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
