# What the MinGW-w64 toolchain files share: Debian's compilers of the triple
# ORQ_MINGW_TRIPLE with the posix thread model, found in the MinGW tree.
set(CMAKE_SYSTEM_NAME Windows)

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
