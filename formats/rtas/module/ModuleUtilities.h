#pragma once

// What the views and the DSP-card layer read from module files: version and
// copyright texts, resources of a module or of a library file, and module
// folders.  Every answer is false, null or empty on failure; nothing throws.

#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/module/ModuleTexts.h"
#include "platform/Module.h"

#include <cstdint>
#include <string>

namespace rtas
{
// The longest module path the version lookups take, and the longest a
// module folder is made from; longer paths are refused, never cut.
inline constexpr size_t kMaxVersionPathLength = 260;
inline constexpr size_t kMaxFolderPathLength = 255;

bool GetFileVersion (const char* path, ModuleVersion& version);
bool GetModuleFileVersion (orq::ModuleHandle module, ModuleVersion& version);
bool GetNamedModuleFileVersion (const char* windowsName, ModuleVersion& version);

// The file's "LegalCopyright" text in its first translation, cut to what the buffer holds.
bool GetFileCopyright (const char* path, TextBuffer text);
bool GetModuleCopyrightText (orq::ModuleHandle module, TextBuffer text);

// A resource of a loaded module by type and numeric id (its size when asked).
const void* LoadModuleResource (orq::ModuleHandle module, const char* type, uint16_t id, uint32_t* size);

// Copies at most `maximum` bytes of a resource of a library file; `size`
// receives the resource's full size.
bool CopyResourceFromModuleFile (const char* path, const char* type, uint16_t id, uint32_t* size, uint32_t maximum,
                                 void* destination);

// "C:\Folder\" for "C:\Folder\Module.dll" (null: the host program's module).
std::string GetModuleFolder (orq::ModuleHandle module);
std::string GetNamedModuleFolder (const char* windowsName);

// Names a file.
class FileNameCallback
{
public:
    virtual ~FileNameCallback() = default;
    virtual void GetFileName (std::string& name) = 0;
};

// A file beside the host program.
class DefaultPathFileNameCallback : public FileNameCallback
{
public:
    explicit DefaultPathFileNameCallback (std::string fileName) : fileName (std::move (fileName)) {}
    void GetFileName (std::string& name) override;

private:
    std::string fileName;
};

// UTF-8 and UTF-16; malformed input becomes U+FFFD.
std::u16string Utf8ToWide (const std::string& text);
std::string WideToUtf8 (const std::u16string& text);

// The module utilities the version and copyright texts use by default.
IModuleUtilities* DefaultModuleUtilities();
} // namespace rtas
