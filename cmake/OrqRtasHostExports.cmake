# The export forms of the RTAS host stand-in libraries in a 32-bit Windows
# build, where __stdcall names carry their decoration ("Name@8"):
# - DAE.dll and DSPManager.dll: looked up by plain name, so exported without
#   the decoration (--kill-at);
# - DSI.dll: the bound entries by their decorated names ("_DsiIsTDM2@8"),
#   the imported ones by plain name;
# - DigiExt.dll: by ordinal only.
# The module-definition files are written from the entry tables in the
# library's host headers, so the two cannot drift apart.  In a .def file an
# undecorated internal name finds its __stdcall symbol (stdcall fixup).

# The matches of one capture pattern across a header, as "a;b" pairs joined by ":".
function(_orq_header_entries header pattern result)
    file(READ "${header}" _text)
    string(REGEX MATCHALL "${pattern}" _matches "${_text}")
    set(_entries "")
    foreach(_match IN LISTS _matches)
        string(REGEX REPLACE "${pattern}" "\\1:\\2" _entry "${_match}")
        list(APPEND _entries "${_entry}")
    endforeach()
    set(${result} "${_entries}" PARENT_SCOPE)
endfunction()

function(_orq_write_def library lines)
    set(_def "${CMAKE_CURRENT_BINARY_DIR}/${library}.def")
    list(JOIN lines "\n" _body)
    file(CONFIGURE OUTPUT "${_def}" CONTENT "LIBRARY ${library}.dll\nEXPORTS\n${_body}\n" @ONLY)
    target_sources(orq_rtas_host_${library} PRIVATE "${_def}")
    target_link_options(orq_rtas_host_${library} PRIVATE -Wl,--enable-stdcall-fixup)
endfunction()

function(orq_rtas_host_exports)
    set(_rtas "${PROJECT_SOURCE_DIR}/formats/rtas")

    # Under their Windows names, without MinGW's "lib".
    set_target_properties(orq_rtas_host_DAE orq_rtas_host_DigiExt orq_rtas_host_DSI orq_rtas_host_DSPManager
                          PROPERTIES PREFIX "")

    target_link_options(orq_rtas_host_DAE PRIVATE -Wl,--kill-at)
    target_link_options(orq_rtas_host_DSPManager PRIVATE -Wl,--kill-at)

    # X (ordinal, name, ...): exported as OrdinalN under ordinal N, with no name.
    _orq_header_entries("${_rtas}/host/DigiExtInterface.h" "X \\(([0-9]+), ([A-Za-z0-9_]+)," _digiext)
    set(_lines "")
    foreach(_entry IN LISTS _digiext)
        string(REPLACE ":" ";" _entry "${_entry}")
        list(GET _entry 0 _ordinal)
        list(APPEND _lines "Ordinal${_ordinal} @${_ordinal} NONAME")
    endforeach()
    _orq_write_def(DigiExt "${_lines}")

    # X (name, "_name@N", ...): the decorated name as an alias of the entry.
    _orq_header_entries("${_rtas}/host/DSIInterface.h" "X \\(([A-Za-z0-9_]+), \"(_[A-Za-z0-9_]+@[0-9]+)\"" _dsi)
    set(_lines "")
    foreach(_entry IN LISTS _dsi)
        string(REPLACE ":" ";" _entry "${_entry}")
        list(GET _entry 0 _name)
        list(GET _entry 1 _decorated)
        list(APPEND _lines "${_decorated}=${_name}")
    endforeach()
    _orq_write_def(DSI "${_lines}")
    # The imported entries keep their plain names too.
    target_link_options(orq_rtas_host_DSI PRIVATE -Wl,--add-stdcall-alias)
endfunction()
