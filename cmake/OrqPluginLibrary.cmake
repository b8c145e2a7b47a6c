# The 64-bit plug-in library: JUCE's VST 3 bundle "ORQ-310.vst3" around the
# processor and editor.  The shared-code target ORQ310 (a static library) is
# also what the engine and editor tests link.
juce_add_plugin(ORQ310
    PRODUCT_NAME "ORQ-310"
    COMPANY_NAME "Brastow"
    COMPANY_WEBSITE "https://brastow.example.com"
    BUNDLE_ID "com.brastow.example.ORQ-310"
    PLUGIN_MANUFACTURER_CODE Zrbq
    PLUGIN_CODE Tkw4
    VERSION 1.0.2
    FORMATS VST3
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx
    NEEDS_CURL TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_link_libraries(ORQ310
    PRIVATE
        orq_engine
        orq_editor
        juce::juce_audio_utils
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags)

target_compile_definitions(ORQ310
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        "JucePlugin_PreferredChannelConfigurations={2,2},{1,1}")

target_include_directories(ORQ310 PUBLIC "${PROJECT_SOURCE_DIR}")

# What tests and tools link to reach the processor and editor directly: the
# shared code with the include paths and definitions it was compiled with.
add_library(orq_plugin_code INTERFACE)
target_link_libraries(orq_plugin_code INTERFACE ORQ310)
target_include_directories(orq_plugin_code INTERFACE
    $<TARGET_PROPERTY:ORQ310,INCLUDE_DIRECTORIES>)
target_compile_definitions(orq_plugin_code INTERFACE
    $<TARGET_PROPERTY:ORQ310,COMPILE_DEFINITIONS>)
target_compile_options(orq_plugin_code INTERFACE -Wno-deprecated-declarations)

# orq_add_format_wrapper(LIBRARY lib SOURCES ... ENTRY_SOURCES ... [ENTRY_LIBRARIES ...])
#
# Puts one format's wrapper into the plug-in library: its sources into the
# shared code with the format's support library, and its exported entry
# points on the library itself (objects in an archive that nothing
# references would be dropped).  The project's warnings apply to these
# files; JUCE's module sources in the same target stay quiet.
function(orq_add_format_wrapper)
    cmake_parse_arguments(W "" "LIBRARY" "SOURCES;ENTRY_SOURCES;ENTRY_LIBRARIES" ${ARGN})
    target_sources(ORQ310 PRIVATE ${W_SOURCES})
    target_link_libraries(ORQ310 PRIVATE ${W_LIBRARY})
    set_source_files_properties(${W_SOURCES} ${W_ENTRY_SOURCES}
        DIRECTORY "${PROJECT_SOURCE_DIR}"
        PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Wno-unused-parameter")
    target_sources(ORQ310_VST3 PRIVATE ${W_ENTRY_SOURCES})
    if(W_ENTRY_LIBRARIES)
        target_link_libraries(ORQ310_VST3 PRIVATE ${W_ENTRY_LIBRARIES})
    endif()
endfunction()

# JUCE's image code on Windows reads PNG and JPEG through our cross-built
# static libraries.
if(WIN32)
    target_link_libraries(ORQ310 PRIVATE orq_windows_image_libraries)

    # Its version resource (JUCE makes one only for applications).
    configure_file("${PROJECT_SOURCE_DIR}/cmake/ORQ-310.rc.in" "${CMAKE_BINARY_DIR}/ORQ-310.rc" @ONLY)
    target_sources(ORQ310_VST3 PRIVATE "${CMAKE_BINARY_DIR}/ORQ-310.rc")

    # One DLL for VST 3, VST 2 and AAX hosts, shipped stripped: every entry
    # point exported undecorated, and no MinGW runtime DLL to ship beside it.
    orq_ship_windows_library(TARGET ORQ310_VST3 TEST plugin_library_shipped
        EXPORTS GetPluginFactory InitDll ExitDll VSTPluginMain
                ACFGetSDKVersion ACFCanUnloadNow ACFGetClassFactory ACFRegisterComponent
                ACFStartup ACFShutdown ACFRegisterPlugin)
endif()
