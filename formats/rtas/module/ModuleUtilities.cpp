#include "formats/rtas/module/ModuleUtilities.h"

#include "platform/ModuleFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <memory>

namespace rtas
{
namespace
{
// A module's path when it fits `limit` characters; empty otherwise.
std::string ModulePath (orq::ModuleHandle module, size_t limit)
{
    // The buffer allows limit plus one characters, so a returned length above limit marks a path
    // that does not fit; zero means it could not be read.
    std::string path (limit + 2, '\0'); // one more than allowed shows a path that was cut
    const auto length = orq::currentModuleSystem().moduleFileName (module, path.data(), path.size());
    if (length == 0 || length > limit)
        return {};
    path.resize (length);
    return path;
}

// A file's version information, read whole.
class VersionInfo
{
public:
    explicit VersionInfo (const char* path)
    {
        auto& files = orq::currentModuleFiles();
        // A null path or a file without version information leaves the object empty, and every
        // Query then answers null.
        const auto size = path != nullptr ? files.versionInfoSize (path) : 0;
        if (size == 0)
            return;
        // A failed allocation or read leaves data null rather than throwing; bytes is set only
        // once the block is complete.
        data.reset (new (std::nothrow) uint8_t[size]);
        if (data == nullptr || ! files.readVersionInfo (path, size, data.get()))
            data.reset();
        else
            bytes = size;
    }

    // A value that lies wholly inside the information, with its size in bytes.
    const uint8_t* Query (const char* subBlock, uint32_t unitSize, uint32_t& length) const
    {
        const void* value = nullptr;
        length = 0;
        if (data == nullptr || ! orq::currentModuleFiles().queryVersionValue (data.get(), subBlock, &value, &length))
            return nullptr;

        const auto* begin = static_cast<const uint8_t*> (value);
        const auto* end = data.get() + bytes;
        // The product is taken in 64 bits so a huge count cannot wrap: a length of 0x80000000 with
        // unitSize 2 gives 2^32 bytes, larger than any block, and is refused.
        if (begin < data.get() || begin > end || uint64_t (length) * unitSize > uint64_t (end - begin))
            return nullptr;
        // From here length is in bytes, not units.
        length *= unitSize;
        return begin;
    }

private:
    std::unique_ptr<uint8_t[]> data;
    uint32_t bytes = 0;
};

class DefaultUtilities final : public IModuleUtilities
{
public:
    bool GetModuleFileVersion (orq::ModuleHandle module, ModuleVersion& version) override
    {
        return rtas::GetModuleFileVersion (module, version);
    }

    bool GetModuleCopyrightText (orq::ModuleHandle module, TextBuffer text) override
    {
        return rtas::GetModuleCopyrightText (module, text);
    }
};

// Encodes one code point in one to four bytes by range, e.g. U+00E9 becomes 0xC3 0xA9.
void AppendUtf8 (std::string& out, char32_t c)
{
    if (c < 0x80)
        out += char (c);
    else if (c < 0x800)
        out += { char (0xC0 | (c >> 6)), char (0x80 | (c & 0x3F)) };
    else if (c < 0x10000)
        out += { char (0xE0 | (c >> 12)), char (0x80 | ((c >> 6) & 0x3F)), char (0x80 | (c & 0x3F)) };
    else
        out += { char (0xF0 | (c >> 18)), char (0x80 | ((c >> 12) & 0x3F)), char (0x80 | ((c >> 6) & 0x3F)),
                 char (0x80 | (c & 0x3F)) };
}

constexpr char32_t kReplacement = 0xFFFD;
} // namespace

bool GetFileVersion (const char* path, ModuleVersion& version)
{
    VersionInfo info (path);
    uint32_t length = 0;
    // The root block holds the fixed file information; a shorter value is refused before it is
    // copied.
    const auto* fixed = info.Query ("\\", 1, length);
    if (fixed == nullptr || length < sizeof (orq::FixedFileInfo))
        return false;

    orq::FixedFileInfo parts;
    // Copied out because the value inside the block need not be aligned for the structure.
    std::memcpy (&parts, fixed, sizeof (parts));
    // Each 32-bit half splits high word first: 0x00010002 and 0x00030004 give 1.2.3.4.
    version.parts[0] = uint16_t (parts.fileVersionMostSignificant >> 16);
    version.parts[1] = uint16_t (parts.fileVersionMostSignificant);
    version.parts[2] = uint16_t (parts.fileVersionLeastSignificant >> 16);
    version.parts[3] = uint16_t (parts.fileVersionLeastSignificant);
    return true;
}

bool GetModuleFileVersion (orq::ModuleHandle module, ModuleVersion& version)
{
    const auto path = ModulePath (module, kMaxVersionPathLength);
    return ! path.empty() && GetFileVersion (path.c_str(), version);
}

bool GetNamedModuleFileVersion (const char* windowsName, ModuleVersion& version)
{
    auto module = windowsName != nullptr ? orq::currentModuleSystem().findLoadedModule (windowsName) : nullptr;
    return module != nullptr && GetModuleFileVersion (module, version);
}

bool GetFileCopyright (const char* path, TextBuffer text)
{
    ClearText (text);
    VersionInfo info (path);
    uint32_t length = 0;
    const auto* translation = info.Query ("\\VarFileInfo\\Translation", 1, length);
    if (translation == nullptr || length < 4)
        return false;

    uint16_t language, codePage;
    std::memcpy (&language, translation, 2);
    std::memcpy (&codePage, translation + 2, 2);
    char subBlock[64];
    // Language and code page as eight hex digits, e.g. 0x0409 and 0x04b0 give
    // "\\StringFileInfo\\040904b0\\LegalCopyright".
    std::snprintf (subBlock, sizeof (subBlock), "\\StringFileInfo\\%04x%04x\\LegalCopyright", language, codePage);

    const auto* copyright = reinterpret_cast<const char*> (info.Query (subBlock, 1, length));
    if (copyright == nullptr)
        return false;
    // The length is in bytes and may count the terminator; the text stops at the first NUL inside
    // it.
    const auto characters = std::find (copyright, copyright + length, '\0') - copyright;
    AppendCharacters (kMaxTextLength, copyright, size_t (characters), text);
    return true;
}

bool GetModuleCopyrightText (orq::ModuleHandle module, TextBuffer text)
{
    ClearText (text);
    const auto path = ModulePath (module, kMaxVersionPathLength);
    return ! path.empty() && GetFileCopyright (path.c_str(), text);
}

const void* LoadModuleResource (orq::ModuleHandle module, const char* type, uint16_t id, uint32_t* size)
{
    uint32_t found = 0;
    const auto* data = type != nullptr ? orq::currentModuleFiles().loadResource (module, type, id, &found) : nullptr;
    if (data != nullptr && size != nullptr)
        *size = found;
    return data;
}

bool CopyResourceFromModuleFile (const char* path, const char* type, uint16_t id, uint32_t* size, uint32_t maximum,
                                 void* destination)
{
    // A null destination is accepted only when nothing is to be copied.
    if (path == nullptr || (destination == nullptr && maximum > 0))
        return false;

    auto& files = orq::currentModuleFiles();
    auto module = files.loadDataFile (path);
    if (module == nullptr)
        return false;

    uint32_t full = 0;
    const auto* data = LoadModuleResource (module, type, id, &full);
    if (data != nullptr)
    {
        // At most maximum bytes are copied, but size reports the full resource: a 40-byte resource
        // with maximum 16 copies 16 and reports 40.
        std::memcpy (destination, data, std::min (maximum, full));
        if (size != nullptr)
            *size = full;
    }
    // The resource lives in the loaded file, so it is copied before the file is freed.
    files.freeDataFile (module);
    return data != nullptr;
}

std::string GetModuleFolder (orq::ModuleHandle module)
{
    const auto path = ModulePath (module, kMaxFolderPathLength);
    // Either separator counts, and it is kept: "C:\\a\\b.dll" gives "C:\\a\\".
    const auto separator = path.find_last_of ("\\/");
    if (separator != std::string::npos)
        return path.substr (0, separator + 1);
    // Only a drive ("C:file.dll") or nothing before the name.
    return path.size() >= 2 && path[1] == ':' ? path.substr (0, 2) : std::string();
}

std::string GetNamedModuleFolder (const char* windowsName)
{
    auto module = windowsName != nullptr ? orq::currentModuleSystem().findLoadedModule (windowsName) : nullptr;
    return module != nullptr ? GetModuleFolder (module) : std::string();
}

// When no folder can be read, the name is the file name alone.
void DefaultPathFileNameCallback::GetFileName (std::string& name) { name = GetModuleFolder (nullptr) + fileName; }

std::u16string Utf8ToWide (const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = uint8_t (text[i]);
        // Trailing bytes by lead pattern: 0xxxxxxx none, 110xxxxx one, 1110xxxx two, 11110xxx
        // three; continuation bytes and 0xF8 and above give -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // The trailing bytes must all lie inside the text; for a single byte the test always
        // passes.
        bool valid = extra >= 0 && i + size_t (extra) < text.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; valid && k <= extra; ++k)
        {
            const auto next = uint8_t (text[i + size_t (k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Rejects overlong forms, values past U+10FFFF and surrogate values: C0 80 decodes to 0,
        // below 0x80, and is replaced.
        const char32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
        if (! valid || c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        {
            out += char16_t (kReplacement);
            // Only the lead byte is consumed, so the next byte is decoded afresh: E2 41 gives
            // U+FFFD then 'A'.
            ++i;
            continue;
        }
        i += size_t (extra) + 1;
        if (c >= 0x10000)
        {
            // U+1F600 becomes 0xF600 here, then the pair 0xD83D, 0xDE00.
            c -= 0x10000;
            out += char16_t (0xD800 + (c >> 10));
            out += char16_t (0xDC00 + (c & 0x3FF));
        }
        else
            out += char16_t (c);
    }
    return out;
}

std::string WideToUtf8 (const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        // A high surrogate followed by a low one joins into one code point; any surrogate left
        // unpaired becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacement;
        AppendUtf8 (out, c);
    }
    return out;
}

IModuleUtilities* DefaultModuleUtilities()
{
    // One instance serves every caller, made on first call and living until the program ends.
    static DefaultUtilities utilities;
    return &utilities;
}
} // namespace rtas
