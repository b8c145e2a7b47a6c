# What a Windows cross-build adds (cmake/toolchain-win64.cmake):
# - every program and library links the compiler's runtime statically, so a
#   DLL imports only Windows system DLLs;
# - JUCE's image code links the static libpng and libjpeg-turbo that
#   scripts/build-win64-deps.sh cross-builds, and MinGW's zlib;
# - GoogleTest is built from the source Debian ships with the googletest package;
# - programs and tests run under Wine (scripts/wine-run.sh), judged by their
#   closing lines as well as their exit codes;
# - only the Windows deliverable's tests are registered (ORQ_WINDOWS_TESTS).
if(NOT WIN32)
    return()
endif()

enable_language(RC)
add_link_options(-static -static-libgcc -static-libstdc++)

if(ORQ_WITH_JUCE)
    set(ORQ_WIN64_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
        "Cross-built static libpng and libjpeg-turbo (scripts/build-win64-deps.sh)")
    if(NOT EXISTS "${ORQ_WIN64_DEPS}/lib/libpng16.a" OR NOT EXISTS "${ORQ_WIN64_DEPS}/lib/libjpeg.a")
        message(FATAL_ERROR "No cross-built libpng/libjpeg in ${ORQ_WIN64_DEPS}: run scripts/build-win64-deps.sh ${CMAKE_BINARY_DIR}/deps")
    endif()
    add_library(orq_windows_image_libraries INTERFACE)
    target_include_directories(orq_windows_image_libraries INTERFACE "${ORQ_WIN64_DEPS}/include")
    target_link_libraries(orq_windows_image_libraries INTERFACE
        "${ORQ_WIN64_DEPS}/lib/libpng16.a" "${ORQ_WIN64_DEPS}/lib/libjpeg.a" z)
endif()

# GoogleTest from the sources in Debian's googletest package.
set(ORQ_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to cross-build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory("${ORQ_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
foreach(_lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${_lib})   # googletest 1.12 makes these itself
        add_library(GTest::${_lib} ALIAS ${_lib})
    endif()
endforeach()
set(GTest_FOUND TRUE)

set(ORQ_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "The Wine prefix the tests run in")
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/wine-run.sh;${ORQ_WINE_PREFIX}")

# The tests of the Windows deliverable: the platform layer, the AAX and VST 2
# support libraries, the controls-state codec, the host programs on the
# built plug-in library, and the library loaded by JUCE's VST 3 hosting.
set(ORQ_WINDOWS_TESTS
    platform_tests platform_sync_tests
    controls_state_tests
    aax_exports_tests aax_wrapper_tests aax_object_tests aax_thread_tests aax_parameter_tests
    aax_effect_tests aax_dispatch_tests aax_dispatch_thread_tests aax_chunk_fuzz_tests
    vst2_tests
    vst2wrap_host_program aaxwrap_host_program
    plugin_tests vst3_host_program plugin_library_shipped)

# The 32-bit build is the RTAS deliverable's: the RTAS library's tests, its
# stand-in host libraries loaded for real, and the host program on the
# built modules, "ORQ-310 RTAS" among them.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ORQ_WINDOWS_TESTS
        platform_tests platform_sync_tests
        rtas_unit_tests rtas_thread_tests rtas_host_library_tests rtas_module_host_tests
        rtas_host_program rtas_controls_tests rtas_effect_tests rtas_render_realtime_tests
        rtas_effect_chunk_fuzz_tests rtas_chip_tests
        rtaswrap_host_program rtaswrap_host_program_relative rtaswrap_host_view rtaswrap_library_shipped)
endif()

# orq_ship_windows_library(TARGET target TEST test-name EXPORTS entry... [ONLY])
#
# A Windows deliverable ships stripped: once linked, the DLL's symbols and
# debug sections are kept in the build folder (this folder's
# <DLL file name>.debug, for a debugger's symbol-file) and taken out of the
# DLL.  The export check (cmake/CheckWindowsExports.cmake) then runs on the
# DLL as it ships, after every build and as the test TEST: an entry "Name:N"
# must be exported at ordinal N, and with ONLY nothing but the entries may be.
function(orq_ship_windows_library)
    cmake_parse_arguments(S "ONLY" "TARGET;TEST" "EXPORTS" ${ARGN})
    set(_dll "$<TARGET_FILE:${S_TARGET}>")
    string(REPLACE ";" "," _exports "${S_EXPORTS}")
    set(_check "${CMAKE_COMMAND}" "-DOBJDUMP=${CMAKE_OBJDUMP}" "-DLIBRARY=${_dll}" "-DEXPORTS=${_exports}"
               "-DONLY=${S_ONLY}" -DSTRIPPED=ON -P "${PROJECT_SOURCE_DIR}/cmake/CheckWindowsExports.cmake")
    add_custom_command(TARGET ${S_TARGET} POST_BUILD
        COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "${_dll}" "${CMAKE_CURRENT_BINARY_DIR}/$<TARGET_FILE_NAME:${S_TARGET}>.debug"
        COMMAND "${CMAKE_STRIP}" --strip-all "${_dll}"
        COMMAND ${_check}
        VERBATIM)
    _orq_test_wanted(${S_TEST} _wanted)
    if(_wanted)
        add_test(NAME ${S_TEST} COMMAND ${_check})
        set_tests_properties(${S_TEST} PROPERTIES LABELS unit)
    endif()
endfunction()
