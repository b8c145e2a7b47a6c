# Warnings and sanitizers for everything the project builds itself.

if(ORQ_SANITIZE)
    string(REPLACE "," ";" _orq_sanitizers "${ORQ_SANITIZE}")
    foreach(_s IN LISTS _orq_sanitizers)
        add_compile_options(-fsanitize=${_s})
        add_link_options(-fsanitize=${_s})
    endforeach()
    add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=all)
endif()

# Warnings for the project's own targets (JUCE's module sources stay quiet).
add_library(orq_warnings INTERFACE)
target_compile_options(orq_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order
# (the rtas folders only with ORQ_WITH_RTAS).
function(orq_add_subfolders dir)
    file(GLOB _children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}"
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
    list(SORT _children)
    foreach(_child IN LISTS _children)
        if(_child STREQUAL "rtas" AND NOT ORQ_WITH_RTAS)
            continue()
        endif()
        # The 32-bit Windows build is the RTAS deliverable's alone: no other
        # format, and no VST 3 plug-in to host.
        if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND _child MATCHES "^(aax|vst2|vst3|plugin$)")
            continue()
        endif()
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${_child}/CMakeLists.txt")
            add_subdirectory("${dir}/${_child}")
        endif()
    endforeach()
endfunction()

# Under UndefinedBehaviorSanitizer, JUCE's own module sources keep only the
# other sanitizers: what the undefined-behaviour checks find there is JUCE's
# to mend, and their records more than double the size of every program that
# links JUCE (several gigabytes over a sanitizer build).  Our code, including
# its calls into JUCE, keeps every check.  Called once every folder is added,
# since a source's options belong to the folders whose targets compile it.
function(orq_leave_juce_out_of_undefined_behaviour_checks)
    if(NOT ORQ_SANITIZE MATCHES "undefined" OR NOT ORQ_WITH_JUCE)
        return()
    endif()
    file(GLOB_RECURSE _juce_sources "${CMAKE_BINARY_DIR}/juce-patched/modules/*.cpp"
                                    "${CMAKE_BINARY_DIR}/juce-patched/modules/*.c")
    set(_folders "${PROJECT_SOURCE_DIR}")
    set(_index 0)
    list(LENGTH _folders _count)
    while(_index LESS _count)
        list(GET _folders ${_index} _folder)
        get_property(_children DIRECTORY "${_folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND _folders ${_children})
        list(LENGTH _folders _count)
        math(EXPR _index "${_index} + 1")
    endwhile()
    set_source_files_properties(${_juce_sources} DIRECTORY ${_folders}
                                PROPERTIES COMPILE_OPTIONS "-fno-sanitize=undefined")
endfunction()
