cmake_minimum_required(VERSION 3.25)
# cmake -DQX_ROOT=<repository> -P QxLayerCheck.cmake: fails when a source includes a header of a layer above
# its own (the layers are in QxLayers.cmake).

include(${CMAKE_CURRENT_LIST_DIR}/QxLayers.cmake)

function(qx_layer_of path out)
    if(path IN_LIST QX_LAYER_BASE)
        set(${out} base PARENT_SCOPE)
        return()
    endif()
    set(pairs ${QX_LAYER_FOLDERS})
    while(pairs)
        list(POP_FRONT pairs pattern layer)
        if(path MATCHES "${pattern}")
            set(${out} ${layer} PARENT_SCOPE)
            return()
        endif()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${QX_ROOT}
    ${QX_ROOT}/diagram/*.h ${QX_ROOT}/diagram/*.cpp ${QX_ROOT}/model/*.h ${QX_ROOT}/model/*.cpp
    ${QX_ROOT}/conversion/*.h ${QX_ROOT}/conversion/*.cpp ${QX_ROOT}/shell/*.h ${QX_ROOT}/shell/*.cpp
    ${QX_ROOT}/output/*.h ${QX_ROOT}/output/*.cpp ${QX_ROOT}/app/*.h ${QX_ROOT}/app/*.cpp
    ${QX_ROOT}/bench/*.h ${QX_ROOT}/bench/*.cpp)

foreach(base IN LISTS QX_LAYER_BASE)
    if(NOT EXISTS ${QX_ROOT}/${base})
        message(SEND_ERROR "QxLayers.cmake names ${base}, which does not exist")
    endif()
endforeach()

set(failures 0)
set(used_exceptions)
foreach(source IN LISTS sources)
    qx_layer_of(${source} own)
    list(FIND QX_LAYERS "${own}" own_rank)
    file(STRINGS ${QX_ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
        qx_layer_of(${header} layer)
        if(NOT layer)
            continue() # a header of the same folder by a relative name, or a generated one
        endif()
        list(FIND QX_LAYERS ${layer} rank)
        if(rank GREATER own_rank)
            if("${source} -> ${header}" IN_LIST QX_LAYER_EXCEPTIONS)
                list(APPEND used_exceptions "${source} -> ${header}")
            else()
                message(SEND_ERROR "${source} (${own}) includes ${header} (${layer}): includes go downward only")
                math(EXPR failures "${failures} + 1")
            endif()
        endif()
    endforeach()
endforeach()

# An exception nobody needs any more goes away.
foreach(exception IN LISTS QX_LAYER_EXCEPTIONS)
    if(NOT exception IN_LIST used_exceptions)
        message(SEND_ERROR "QxLayers.cmake still allows \"${exception}\", which no source needs")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

list(LENGTH sources count)
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include(s) against the layers")
endif()
message(STATUS "${count} sources checked: every include goes downward")
