# orq_add_gtest(NAME name SOURCES ... [LIBS ...] [LABELS ...] [THREADS] [GUI])
#
# One GoogleTest executable registered with CTest under its labels
# (unit, host, plugin, gui).  In a thread-sanitizer build only the tests
# marked THREADS are built: those are the ones that race threads on purpose.
# GUI tests run under xvfb-run when no display is available.
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
find_program(ORQ_XVFB_RUN xvfb-run)

# Builds every test marked THREADS (what the thread-sanitizer run needs).
add_custom_target(orq_thread_tests)

function(orq_add_gtest)
    cmake_parse_arguments(T "THREADS;GUI" "NAME" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
    if(ORQ_SANITIZE MATCHES "thread" AND NOT T_THREADS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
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
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900)
endfunction()

# orq_add_program_test(NAME name COMMAND program args... [LABELS ...] [PASS_REGULAR_EXPRESSION re])
#
# Runs one of the project's programs as a test.  Like the GoogleTest
# executables, it is left out of the thread-sanitizer build, which builds
# only the threaded tests.
function(orq_add_program_test)
    cmake_parse_arguments(T "" "NAME;PASS_REGULAR_EXPRESSION" "COMMAND;LABELS" ${ARGN})
    if(ORQ_SANITIZE MATCHES "thread")
        return()
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900)
    if(T_PASS_REGULAR_EXPRESSION)
        set_tests_properties(${T_NAME} PROPERTIES PASS_REGULAR_EXPRESSION "${T_PASS_REGULAR_EXPRESSION}")
    endif()
endfunction()
