# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(ORQ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${ORQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${ORQ_MINGW_TRIPLE}-windres)

# Libraries and headers from the MinGW tree and our own cross-built
# dependencies; programs (juceaide) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ORQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
