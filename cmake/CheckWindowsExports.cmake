# Checks a built Windows DLL (cmake -P):
#   -DOBJDUMP=... -DLIBRARY=... -DEXPORTS="A;B;..." -P CheckWindowsExports.cmake
# Fails when an entry point is missing or exported decorated, or when the DLL
# imports a MinGW runtime DLL instead of carrying the runtime itself.
cmake_minimum_required(VERSION 3.22)

foreach(_var OBJDUMP LIBRARY EXPORTS)
    if(NOT DEFINED ${_var})
        message(FATAL_ERROR "CheckWindowsExports: ${_var} not given")
    endif()
endforeach()

execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}"
                OUTPUT_VARIABLE _dump RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${LIBRARY}")
endif()

# The export names: the lines of the name table, "\t[   n] Name" (brackets
# would confuse a CMake list, so they go first).
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t[^\n]+\n)*" _table "${_dump}")
string(REPLACE "[Ordinal/Name Pointer] Table\n" "" _table "${_table}")
string(REGEX REPLACE "\t\\[ *[0-9]+\\] ([^\n]+)\n" "\\1;" _names "${_table}")
list(FILTER _names EXCLUDE REGEX "^$")

set(_problems)
foreach(_entry IN LISTS EXPORTS)
    if(NOT _entry IN_LIST _names)
        list(APPEND _problems "entry point ${_entry} is not exported undecorated")
    endif()
endforeach()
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
