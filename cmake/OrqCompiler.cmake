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
