#pragma once

#include <string>

namespace orq
{
// Windows libraries are named "DAE.dll"; their stand-ins here are shared
// libraries.  The map turns a Windows name (compared without regard to case,
// as Windows does) into the file to load.  A name without an entry follows
// the rule "Name.dll" -> "libName.so", which the runtime loader then finds
// on its usual search path.  A name that holds a directory separator is a
// path and is loaded as it stands.
std::string libraryFileFor (const std::string& windowsName);

// Points one Windows name at a file (a path, or a name for the search path).
void mapLibraryFile (const std::string& windowsName, const std::string& file);

// Forgets every entry made with mapLibraryFile.
void clearLibraryFileMap();

// The form in which Windows compares library names (case folded).
std::string windowsNameKey (std::string windowsName);
} // namespace orq
