# The level and solution tables: data/levels.txt and data/solutions.txt become C++ arrays at build
# time, in library velmora_tables (which the game links).
set(VELMORA_TABLE_OUT ${CMAKE_CURRENT_BINARY_DIR}/tables)
set(VELMORA_TABLE_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/data/MakeTable.cmake)
foreach(table levels:kLevelStrings:LevelStrings solutions:kHintStrings:HintStrings)
    string(REPLACE ":" ";" parts ${table})
    list(GET parts 0 file)
    list(GET parts 1 array)
    list(GET parts 2 output)
    add_custom_command(
        OUTPUT ${VELMORA_TABLE_OUT}/${output}.cpp
        COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/data/${file}.txt
                -DOUTPUT=${VELMORA_TABLE_OUT}/${output}.cpp -DARRAY=${array}
                -P ${VELMORA_TABLE_SCRIPT}
        DEPENDS ${PROJECT_SOURCE_DIR}/data/${file}.txt ${VELMORA_TABLE_SCRIPT}
        COMMENT "Building the ${file} table"
        VERBATIM)
    list(APPEND VELMORA_TABLE_SOURCES ${VELMORA_TABLE_OUT}/${output}.cpp)
endforeach()
add_library(velmora_tables STATIC ${VELMORA_TABLE_SOURCES})
target_include_directories(velmora_tables PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
