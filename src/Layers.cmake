# The game is built in layers, each one library. A layer names the layers it uses; its sources may
# include headers of its own layer and of the layers it uses (and theirs, and so on), never of any
# other. velmora_check_layers() adds a step that reads every layer's includes before anything is
# compiled, so a header included the wrong way fails a plain build with one line per include.

set(VELMORA_LAYERS)
set(VELMORA_LAYER_MAP_TEXT "")

# velmora_layer(<target> [FOLDERS <folder>...] [FILES <stem>...] [EXCEPT <stem>...]
#               [USES <layer or library>...] [SEAM <stem>... SEAM_CALLS <regex>...])
# Folders and file stems (a path below src/ without its extension: "shell/Startup") make up the
# layer; EXCEPT leaves stems out of its folders, for files that belong to a layer above. A layer
# with no source yet is an interface library, so that layers above may already name it.
# SEAM_CALLS are calls that the layer makes only through its SEAM files: a line of any other file
# of the layer that matches one of them (comments aside) fails the check as well.
function(velmora_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 L "" "" "FOLDERS;FILES;EXCEPT;USES;SEAM;SEAM_CALLS")
    set(files)
    foreach(folder ${L_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
             ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND files ${found})
    endforeach()
    foreach(stem ${L_FILES})
        file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
             ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.h)
        list(APPEND files ${found})
    endforeach()
    foreach(stem ${L_EXCEPT})
        list(REMOVE_ITEM files ${stem}.cpp ${stem}.h)
    endforeach()
    list(SORT files)

    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${L_USES})
        add_dependencies(${target} velmora_layering)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${L_USES})
    endif()

    # What the layer may include: itself and everything below the layers it uses.
    set(allowed ${target})
    foreach(used ${L_USES})
        if(used IN_LIST VELMORA_LAYERS)
            list(APPEND allowed ${VELMORA_LAYER_ALLOWED_${used}})
        elseif(NOT TARGET ${used})
            message(FATAL_ERROR "layer ${target} uses ${used}, which is neither a layer below it "
                                "nor a library")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    set(VELMORA_LAYER_ALLOWED_${target} ${allowed} PARENT_SCOPE)
    set(VELMORA_LAYER_FILES_${target} ${files} PARENT_SCOPE)

    set(text "${VELMORA_LAYER_MAP_TEXT}list(APPEND LAYERS ${target})\n")
    string(APPEND text "set(ALLOWED_${target} ${allowed})\n")
    string(APPEND text "set(FILES_${target} ${files})\n")
    foreach(f ${files})
        string(APPEND text "set(\"LAYER_OF_${f}\" ${target})\n")
    endforeach()
    if(L_SEAM_CALLS)
        set(seam)
        foreach(stem ${L_SEAM})
            list(APPEND seam ${stem}.cpp ${stem}.h)
        endforeach()
        string(APPEND text "set(SEAM_${target} ${seam})\nset(SEAM_CALLS_${target}")
        foreach(call ${L_SEAM_CALLS})
            string(APPEND text " [==[${call}]==]")
        endforeach()
        string(APPEND text ")\n")
    endif()
    set(VELMORA_LAYER_MAP_TEXT "${text}" PARENT_SCOPE)
    set(VELMORA_LAYERS ${VELMORA_LAYERS} ${target} PARENT_SCOPE)
endfunction()

# The check itself: one step over every layer's files, run again whenever one of them changes.
function(velmora_check_layers)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/layers)
    set(map ${dir}/map.cmake)
    file(CONFIGURE OUTPUT ${map} CONTENT "${VELMORA_LAYER_MAP_TEXT}")
    set(all)
    foreach(layer ${VELMORA_LAYERS})
        foreach(f ${VELMORA_LAYER_FILES_${layer}})
            list(APPEND all ${CMAKE_CURRENT_SOURCE_DIR}/${f})
        endforeach()
    endforeach()
    add_custom_command(
        OUTPUT ${dir}/checked.stamp
        COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR} -DMAP=${map}
                -DSTAMP=${dir}/checked.stamp -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckLayers.cmake
        DEPENDS ${all} ${map} ${CMAKE_CURRENT_SOURCE_DIR}/CheckLayers.cmake
        COMMENT "Checking that every include runs down the layers"
        VERBATIM)
    set_property(TARGET velmora_layering APPEND PROPERTY SOURCES ${dir}/checked.stamp)
endfunction()

# Made first, so that every layer can wait for it; the check's step is added to it at the end.
add_custom_target(velmora_layering)
