#pragma once

// Export and calling-convention macros for the libraries' entry points.
// On Windows these become __declspec(dllexport) and the Win32 conventions;
// here the entry points are plain default-visibility C functions.
#if defined(_WIN32)
 #define ORQ_EXPORT extern "C" __declspec(dllexport)
 #define ORQ_STDCALL __stdcall
 #define ORQ_CDECL __cdecl
#else
 #define ORQ_EXPORT extern "C" __attribute__((visibility ("default")))
 #define ORQ_STDCALL
 #define ORQ_CDECL
#endif
