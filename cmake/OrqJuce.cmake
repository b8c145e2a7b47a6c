# JUCE 7 from Debian's juce-modules-source, built from a copy of its modules
# with our patches (cmake/juce-patches/*.patch) applied.  The copy lives in
# the build folder and is made again whenever a patch changes; configuring
# fails when a patch no longer applies, so a new JUCE cannot slip in unpatched.
#
#   orq_find_patched_juce()   makes the copy for this build folder and finds
#                             JUCE there, as find_package(JUCE) would find
#                             Debian's own.  Cross-builds call it the same way.

set(ORQ_JUCE_CONFIG_SOURCE "/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5" CACHE PATH
    "Debian's JUCE package configuration folder")
set(ORQ_JUCE_MODULES_SOURCE "/usr/share/juce/modules" CACHE PATH
    "Debian's JUCE modules folder")

function(_orq_make_patched_juce destination)
    find_program(ORQ_PATCH_PROGRAM patch REQUIRED)
    file(GLOB _patches "${PROJECT_SOURCE_DIR}/cmake/juce-patches/*.patch")
    list(SORT _patches)
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_patches})

    set(_version_wrapper "${PROJECT_SOURCE_DIR}/cmake/juce-package/JUCEConfigVersion.cmake")
    file(SHA256 "${_version_wrapper}" _wrapper_hash)
    set(_fingerprint "${ORQ_JUCE_CONFIG_SOURCE};${ORQ_JUCE_MODULES_SOURCE};${CMAKE_SIZEOF_VOID_P};${_wrapper_hash}")
    foreach(_patch IN LISTS _patches)
        file(SHA256 "${_patch}" _hash)
        string(APPEND _fingerprint ";${_patch}:${_hash}")
    endforeach()

    set(_stamp "${destination}/patched.stamp")
    if(EXISTS "${_stamp}")
        file(READ "${_stamp}" _previous)
        if(_previous STREQUAL _fingerprint)
            return()
        endif()
    endif()

    foreach(_required "${ORQ_JUCE_CONFIG_SOURCE}/JUCEConfig.cmake" "${ORQ_JUCE_MODULES_SOURCE}/juce_core")
        if(NOT EXISTS "${_required}")
            message(FATAL_ERROR "JUCE not found at ${_required}: install juce-modules-source (scripts/setup.sh)")
        endif()
    endforeach()

    message(STATUS "Making the patched JUCE in ${destination}")
    file(REMOVE_RECURSE "${destination}")
    file(MAKE_DIRECTORY "${destination}")
    file(COPY "${ORQ_JUCE_MODULES_SOURCE}/" DESTINATION "${destination}/modules")
    file(COPY "${ORQ_JUCE_CONFIG_SOURCE}/" DESTINATION "${destination}/cmake")

    foreach(_patch IN LISTS _patches)
        execute_process(
            COMMAND "${ORQ_PATCH_PROGRAM}" -p1 --forward --batch -d "${destination}/modules" -i "${_patch}"
            RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
        if(NOT _result EQUAL 0)
            message(FATAL_ERROR "The JUCE patch ${_patch} no longer applies to ${ORQ_JUCE_MODULES_SOURCE}:\n${_output}")
        endif()
    endforeach()

    # Debian's package configuration names its modules folder outright.
    set(_config "${destination}/cmake/JUCEConfig.cmake")
    file(READ "${_config}" _text)
    string(FIND "${_text}" "${ORQ_JUCE_MODULES_SOURCE}" _at)
    if(_at EQUAL -1)
        message(FATAL_ERROR "${ORQ_JUCE_CONFIG_SOURCE}/JUCEConfig.cmake does not name ${ORQ_JUCE_MODULES_SOURCE}")
    endif()
    string(REPLACE "${ORQ_JUCE_MODULES_SOURCE}" "${destination}/modules" _text "${_text}")
    file(WRITE "${_config}" "${_text}")

    # A 32-bit build takes Debian's package through a version file that
    # accepts it at this width.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        file(RENAME "${destination}/cmake/JUCEConfigVersion.cmake"
                    "${destination}/cmake/JUCEConfigVersion-debian.cmake")
        file(COPY "${_version_wrapper}" DESTINATION "${destination}/cmake")
    endif()

    file(WRITE "${_stamp}" "${_fingerprint}")
endfunction()

macro(orq_find_patched_juce)
    _orq_make_patched_juce("${CMAKE_BINARY_DIR}/juce-patched")
    set(JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched/cmake" CACHE PATH "The patched JUCE's configuration" FORCE)
    find_package(JUCE CONFIG REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
                 PATHS "${CMAKE_BINARY_DIR}/juce-patched/cmake")
endmacro()
