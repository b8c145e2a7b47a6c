// A small shared library for the library and module seam tests.

#include "platform/DynamicLibrary.h"
#include "platform/Export.h"

ORQ_EXPORT int ORQ_STDCALL SeamTestAnswer() { return 42; }

// Exported by ordinal 7 on Windows; under its undecorated name for "_SeamTestTwice@4".
ORQ_EXPORT int ORQ_STDCALL ORQ_ORDINAL_SYMBOL (7)() { return 7; }
ORQ_EXPORT int ORQ_STDCALL SeamTestTwice (int value) { return 2 * value; }
