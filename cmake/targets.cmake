# What every target shares: include roots, maths settings and the precompiled header.
add_library(common STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
target_include_directories(common PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
target_compile_definitions(common PUBLIC GLM_FORCE_CTOR_INIT)
target_link_libraries(common PUBLIC fmt::fmt Threads::Threads)
target_precompile_headers(common PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)

# glimmer_library(NAME [FOLDERS ...] [EXCLUDE REGEX] [LINK ...]) and glimmer_program(...) compile every .cpp
# under FOLDERS (by default the calling folder).
function(glimmer_target name)
    cmake_parse_arguments(ARG "" "EXCLUDE" "FOLDERS;LINK" ${ARGN})
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    foreach(folder IN LISTS ARG_FOLDERS)
        cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT IS_DIRECTORY ${folder})
            message(FATAL_ERROR "${name} names the folder ${folder}, which does not exist")
        endif()
    endforeach()
    list(TRANSFORM ARG_FOLDERS APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDERS})
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${ARG_EXCLUDE})
    endif()
    target_sources(${name} PRIVATE ${sources})
    target_link_libraries(${name} PUBLIC common ${ARG_LINK})
    target_precompile_headers(${name} REUSE_FROM common)
endfunction()

function(glimmer_library name)
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    glimmer_target(${name} ${ARGN})
endfunction()

function(glimmer_program name)
    add_executable(${name})
    glimmer_target(${name} ${ARGN})
endfunction()

# Programs look for their files in ../share/glimmerdrop, in the build tree as after an install:
# assets/ holds what is committed, built/ what our tools make at build time.
set(GLIMMER_SHARE_DIR ${CMAKE_BINARY_DIR}/share/glimmerdrop)
set(GLIMMER_BUILT_DIR ${GLIMMER_SHARE_DIR}/built)
file(MAKE_DIRECTORY ${GLIMMER_BUILT_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${GLIMMER_SHARE_DIR}/assets SYMBOLIC)
