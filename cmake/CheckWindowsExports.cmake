# Checks a built Windows DLL (cmake -P):
#   -DOBJDUMP=... -DLIBRARY=... -DEXPORTS="A,B:2,..." [-DONLY=ON] [-DSTRIPPED=ON]
#   -P CheckWindowsExports.cmake
# Fails when an entry point is missing or exported decorated, or not at the
# ordinal N that an entry "Name:N" gives; with ONLY, when the DLL exports
# anything else; with STRIPPED, when it still carries symbols or debug
# sections; and when it imports a MinGW runtime DLL instead of carrying the
# runtime itself.
cmake_minimum_required(VERSION 3.22)

foreach(_var OBJDUMP LIBRARY EXPORTS)
    if(NOT DEFINED ${_var})
        message(FATAL_ERROR "CheckWindowsExports: ${_var} not given")
    endif()
endforeach()
# Commas, since a build command would split a list at its semicolons.
string(REPLACE "," ";" EXPORTS "${EXPORTS}")

execute_process(COMMAND "${OBJDUMP}" -f -h -p "${LIBRARY}"
                OUTPUT_VARIABLE _dump RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${LIBRARY}")
endif()

# The export names with their ordinals: the lines of the name table,
# "\t[   n] Name", n counted from the ordinal base (brackets would confuse a
# CMake list, so they go first).
string(REGEX MATCH "Ordinal Base ([0-9]+)" _base "${_dump}")
set(_base "${CMAKE_MATCH_1}")
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t[^\n]+\n)*" _table "${_dump}")
string(REPLACE "[Ordinal/Name Pointer] Table\n" "" _table "${_table}")
string(REGEX REPLACE "\t\\[ *([0-9]+)\\] ([^\n]+)\n" "\\2:\\1;" _exports "${_table}")
list(FILTER _exports EXCLUDE REGEX "^$")
set(_names)
foreach(_export IN LISTS _exports)
    string(REGEX MATCH "^(.*):([0-9]+)$" _ "${_export}")
    math(EXPR _ordinal "${CMAKE_MATCH_2} + ${_base}")
    list(APPEND _names "${CMAKE_MATCH_1}")
    set(_ordinal_of_${CMAKE_MATCH_1} ${_ordinal})
endforeach()

set(_problems)
set(_wanted)
foreach(_entry IN LISTS EXPORTS)
    string(REGEX MATCH "^([^:]+)(:([0-9]+))?$" _ "${_entry}")
    set(_name "${CMAKE_MATCH_1}")
    set(_ordinal "${CMAKE_MATCH_3}")
    list(APPEND _wanted "${_name}")
    if(NOT _name IN_LIST _names)
        list(APPEND _problems "entry point ${_name} is not exported undecorated")
    elseif(NOT _ordinal STREQUAL "" AND NOT _ordinal_of_${_name} EQUAL _ordinal)
        list(APPEND _problems "entry point ${_name} is exported at ordinal ${_ordinal_of_${_name}}, not ${_ordinal}")
    endif()
endforeach()
if(ONLY)
    foreach(_name IN LISTS _names)
        if(NOT _name IN_LIST _wanted)
            list(APPEND _problems "exports ${_name}, which is not an entry point")
        endif()
    endforeach()
endif()
if(STRIPPED)
    if(_dump MATCHES "flags 0x[0-9a-f]+:\n[^\n]*(HAS_SYMS|HAS_DEBUG)")
        list(APPEND _problems "carries its symbols (${CMAKE_MATCH_1})")
    endif()
    if(_dump MATCHES "\n *[0-9]+ (\\.debug_[a-z_]+)")
        list(APPEND _problems "carries debug sections (${CMAKE_MATCH_1})")
    endif()
endif()
foreach(_name IN LISTS _names)
    if(_name MATCHES "@" OR _name MATCHES "^_Z")
        list(APPEND _problems "export ${_name} is decorated")
    endif()
endforeach()

string(REGEX MATCHALL "DLL Name: [^\n]+" _imports "${_dump}")
list(TRANSFORM _imports REPLACE "^DLL Name: " "")
foreach(_import IN LISTS _imports)
    string(TOLOWER "${_import}" _lower)
    if(_lower MATCHES "^(libstdc\\+\\+|libgcc|libwinpthread|libgomp|libssp|libatomic|libquadmath)")
        list(APPEND _problems "imports the MinGW runtime DLL ${_import}")
    endif()
endforeach()

if(_problems)
    list(JOIN _problems "\n  " _text)
    message(FATAL_ERROR "${LIBRARY}:\n  ${_text}")
endif()
list(LENGTH _names _count)
message(STATUS "${LIBRARY}: ${_count} exports, imports ${_imports}")
