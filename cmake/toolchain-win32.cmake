# Cross-builds for 32-bit Windows with Debian's MinGW-w64 (posix thread
# model): the RTAS library and its hosts' stand-ins are 32-bit.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ORQ_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/OrqMinGWToolchain.cmake")

# The processor's filters run in SSE2 lanes, and every host that runs RTAS
# plug-ins runs on a processor with SSE2; SSE arithmetic also rounds as the
# 64-bit builds do, where the x87 unit would keep extra precision.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
