# cmake -DROOT=<src> -DMAP=<map.cmake> -DSTAMP=<file> -P CheckLayers.cmake
# Reads the includes of every file of every layer (see Layers.cmake) and fails, one line per wrong
# include, when a file includes a header of a layer that its own layer does not use. Headers that
# belong to no layer (the libraries', generated ones) are not looked at; a path with ".." is
# refused, since it could reach any folder. A layer's seam calls (SEAM_CALLS) found outside its
# seam files fail it too.
cmake_minimum_required(VERSION 3.25)
include(${MAP})
set(problems)
foreach(layer ${LAYERS})
    foreach(file ${FILES_${layer}})
        file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header
                   "${line}")
            if(header MATCHES "(^|/)\\.\\.(/|$)")
                list(APPEND problems "src/${file}: include \"${header}\" climbs out of its folder")
                continue()
            endif()
            set(owner "${LAYER_OF_${header}}")
            if(owner AND NOT owner IN_LIST ALLOWED_${layer})
                list(APPEND problems
                     "src/${file} (${layer}) includes ${header} of ${owner}, a layer it does not use")
            endif()
        endforeach()
        if(SEAM_CALLS_${layer} AND NOT file IN_LIST SEAM_${layer})
            list(JOIN SEAM_CALLS_${layer} "|" calls)
            list(JOIN SEAM_${layer} " or " seam)
            file(STRINGS ${ROOT}/${file} lines REGEX "${calls}")
            foreach(line ${lines})
                if(NOT line MATCHES "^[ \t]*//")
                    string(REGEX MATCH "(${calls})[A-Za-z_]*" call "${line}")
                    list(APPEND problems
                         "src/${file} (${layer}) calls ${call} directly, not through ${seam}")
                endif()
            endforeach()
        endif()
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "code that runs against the layers:\n${text}")
endif()
file(TOUCH ${STAMP})
