# orq_add_gtest(NAME name SOURCES ... [LIBS ...] [LABELS ...] [THREADS] [GUI] [OWN_ALLOCATOR]
#               [LOCALE_FILTER gtest-filter])
#
# One GoogleTest executable registered with CTest under its labels
# (unit, host, plugin, gui).  In a thread-sanitizer build only the tests
# marked THREADS are built: those are the ones that race threads on purpose.
# In an address-sanitizer build only the folders listed below are, and of
# those not the tests marked OWN_ALLOCATOR, which replace the global
# allocator that the sanitizer's runtime owns.
# GUI tests run under xvfb-run when no display is available.
# LOCALE_FILTER: the program takes the locale its environment names, as a
# host that calls setlocale (LC_ALL, "") does; it runs in the C locale, and
# the tests the filter names run again in a UTF-8 one (not under Wine).
if(NOT TARGET GTest::gtest)   # a Windows build brings its own (cmake/OrqWindows.cmake)
    find_package(GTest REQUIRED)
endif()
find_package(Threads REQUIRED)
if(NOT CMAKE_CROSSCOMPILING)   # Windows programs run inside one Xvfb session
    find_program(ORQ_XVFB_RUN xvfb-run)
endif()

# A test that starts an X server of its own with "xvfb-run -a" holds the one
# display lock while it runs: two xvfb-run started at once can choose the same
# display number, and then one test talks to the other's server, which may end
# under it.
function(_orq_hold_display_lock name)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK orq_xvfb_display)
endfunction()

# A Windows build registers only the tests that ORQ_WINDOWS_TESTS names.
function(_orq_test_wanted name result)
    set(${result} TRUE PARENT_SCOPE)
    if(WIN32 AND NOT name IN_LIST ORQ_WINDOWS_TESTS)
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Under Wine a test is judged by its closing line too: a program that Wine
# could not start can still exit 0.  scripts/wine-run.sh reports a non-zero
# exit on a line of its own.
function(_orq_judge_windows_test name pass_expression)
    if(WIN32)
        set_tests_properties(${name} PROPERTIES
            PASS_REGULAR_EXPRESSION "${pass_expression}"
            FAIL_REGULAR_EXPRESSION "wine-run: exit code [0-9-]+|\\[  FAILED  \\]|${ORQ_JUCE_ASSERTION_TEXT}")
    endif()
endfunction()

# Builds every test marked THREADS (what the thread-sanitizer run needs).
add_custom_target(orq_thread_tests)
# Builds every registered test and the programs they run.
add_custom_target(orq_tests)

# The address-sanitizer build runs what takes input from hosts and stored
# chunks: the platform layer, the format libraries, their wrappers and the
# host programs.  The engine, editor, plug-in and tool tests run in the
# plain build.
set(ORQ_ADDRESS_SANITIZER_TEST_FOLDERS platform aax aaxwrap controlsstate rtas rtaswrap vst2 vst2wrap vst3wrap wrapper)

# What a debug build of JUCE prints for a failed assertion: a test that
# trips one fails, even when it goes on to recover.
set(ORQ_JUCE_ASSERTION_TEXT "JUCE Assertion failure")

# True when tests of the current folder are left out of this build.
function(orq_tests_left_out result)
    get_filename_component(_folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    if(ORQ_SANITIZE MATCHES "address" AND NOT _folder IN_LIST ORQ_ADDRESS_SANITIZER_TEST_FOLDERS)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

function(orq_add_gtest)
    cmake_parse_arguments(T "THREADS;GUI;OWN_ALLOCATOR" "NAME;LOCALE_FILTER" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
    orq_tests_left_out(_left_out)
    if((ORQ_SANITIZE MATCHES "thread" AND NOT T_THREADS) OR _left_out
       OR (ORQ_SANITIZE MATCHES "address" AND T_OWN_ALLOCATOR))
        return()
    endif()
    _orq_test_wanted(${T_NAME} _wanted)
    if(NOT _wanted)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    add_dependencies(orq_tests ${T_NAME})
    if(T_THREADS)
        add_dependencies(orq_thread_tests ${T_NAME})
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main
                          Threads::Threads orq_warnings)
    target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
    if(T_GUI AND ORQ_XVFB_RUN)
        add_test(NAME ${T_NAME}
                 COMMAND ${ORQ_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${T_NAME}> ${T_ARGS})
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900
                         FAIL_REGULAR_EXPRESSION "${ORQ_JUCE_ASSERTION_TEXT}")
    _orq_judge_windows_test(${T_NAME} "\\[  PASSED  \\] [0-9]+ tests?")
    if(T_GUI AND ORQ_XVFB_RUN)
        _orq_hold_display_lock(${T_NAME})
    endif()
    if(T_LOCALE_FILTER AND NOT WIN32)
        target_sources(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/EnvironmentLocale.cpp")
        set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT LC_ALL=C)
        add_test(NAME ${T_NAME}_utf8 COMMAND ${T_NAME} --gtest_filter=${T_LOCALE_FILTER} ${T_ARGS})
        set_tests_properties(${T_NAME}_utf8 PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900 ENVIRONMENT LC_ALL=C.UTF-8
                             FAIL_REGULAR_EXPRESSION "${ORQ_JUCE_ASSERTION_TEXT}")
    endif()
endfunction()

# orq_add_program_test(NAME name COMMAND program args... [LABELS ...] [PASS_REGULAR_EXPRESSION re]
#                      [SANITIZED])
#
# Runs one of the project's programs as a test.  Like the GoogleTest
# executables, it is left out of the thread-sanitizer build, which builds
# only the threaded tests.  SANITIZED keeps it in the address-sanitizer build
# whatever its folder: that build is a debug build, so the program then runs
# a plug-in whose every JUCE assertion fails the test.
function(orq_add_program_test)
    cmake_parse_arguments(T "SANITIZED" "NAME;PASS_REGULAR_EXPRESSION" "COMMAND;LABELS" ${ARGN})
    orq_tests_left_out(_left_out)
    if(T_SANITIZED)
        set(_left_out FALSE)
    endif()
    if(ORQ_SANITIZE MATCHES "thread" OR _left_out)
        return()
    endif()
    _orq_test_wanted(${T_NAME} _wanted)
    if(NOT _wanted)
        return()
    endif()
    list(GET T_COMMAND 0 _program)
    if(TARGET ${_program})
        add_dependencies(orq_tests ${_program})
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900
                         FAIL_REGULAR_EXPRESSION "${ORQ_JUCE_ASSERTION_TEXT}")
    if(ORQ_XVFB_RUN AND _program STREQUAL ORQ_XVFB_RUN)
        _orq_hold_display_lock(${T_NAME})
    endif()
    if(T_PASS_REGULAR_EXPRESSION)
        set_tests_properties(${T_NAME} PROPERTIES PASS_REGULAR_EXPRESSION "${T_PASS_REGULAR_EXPRESSION}")
        _orq_judge_windows_test(${T_NAME} "${T_PASS_REGULAR_EXPRESSION}")
    endif()
endfunction()
