# Cross-builds for 32-bit Windows with Debian's MinGW-w64 (posix thread
# model): the RTAS library and its hosts' stand-ins are 32-bit.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ORQ_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/OrqMinGWToolchain.cmake")
