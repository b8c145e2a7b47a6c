/*
 * Serves module records, each kept per path, through the module-file seam. Entries are held by
 * pointer, so each entry's tag keeps its address as more are added, and that address is its
 * data-file handle. Version information is handed out as a blob that begins with the entry's
 * index, so queryVersionValue finds the record from the blob alone and answers with pointers into
 * that same blob. The expected order is versionInfoSize, then readVersionInfo into a buffer of
 * that size, then queryVersionValue on that buffer. Resources are found by data-file handle or,
 * failing that, by the module file name the current module system reports for the handle.
 */
#include "hosts/rtas/ModuleRecordsStandIn.h"

#include <cstdio>
#include <cstring>

namespace rtas_host
{
namespace
{
// Blob layout: the record's index, the fixed part, the translations, the copyright.
constexpr size_t kFixedAt = 4;
constexpr size_t kTranslationsAt = kFixedAt + sizeof (orq::FixedFileInfo);
} // namespace

orq::FixedFileInfo ModuleRecordsStandIn::fixedVersion (uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    // Value-initialised, so every field but the three set here is zero.
    orq::FixedFileInfo info {};
    info.signature = 0xFEEF04BD;
    // Two 16-bit parts go into each word, the first one high: fixedVersion (1, 2, 3, 4) gives
    // 0x00010002 and 0x00030004.
    info.fileVersionMostSignificant = (uint32_t (a) << 16) | b;
    info.fileVersionLeastSignificant = (uint32_t (c) << 16) | d;
    return info;
}

void ModuleRecordsStandIn::add (const std::string& path, ModuleRecord record)
{
    auto entry = std::make_unique<Entry>();
    entry->path = path;
    entry->record = std::move (record);
    // A second record for the same path is appended too, but find answers with the first one.
    entries.push_back (std::move (entry));
}

ModuleRecordsStandIn::Entry* ModuleRecordsStandIn::find (const std::string& path)
{
    for (auto& entry : entries)
        if (entry->path == path)
            return entry.get();
    return nullptr;
}

std::vector<uint8_t> ModuleRecordsStandIn::blobOf (uint32_t index) const
{
    const auto& record = entries[index]->record;
    std::vector<uint8_t> blob (kTranslationsAt + 4 * record.translations.size());
    // The index is stored in host byte order, and queryVersionValue reads it back the same way.
    std::memcpy (blob.data(), &index, 4);
    if (record.fixed)
        std::memcpy (blob.data() + kFixedAt, &*record.fixed, sizeof (orq::FixedFileInfo));
    for (size_t i = 0; i < record.translations.size(); ++i)
    {
        std::memcpy (blob.data() + kTranslationsAt + 4 * i, &record.translations[i].first, 2);
        std::memcpy (blob.data() + kTranslationsAt + 4 * i + 2, &record.translations[i].second, 2);
    }
    if (record.copyright)
        blob.insert (blob.end(), record.copyright->begin(), record.copyright->end());
    blob.push_back (0);
    return blob;
}

uint32_t ModuleRecordsStandIn::versionInfoSize (const char* path)
{
    for (uint32_t i = 0; path != nullptr && i < entries.size(); ++i)
        if (entries[i]->path == path && (entries[i]->record.fixed || ! entries[i]->record.translations.empty()))
            return uint32_t (blobOf (i).size());
    return 0;
}

bool ModuleRecordsStandIn::readVersionInfo (const char* path, uint32_t size, void* data)
{
    for (uint32_t i = 0; path != nullptr && data != nullptr && i < entries.size(); ++i)
        if (entries[i]->path == path)
        {
            const auto blob = blobOf (i);
            // A buffer that is too small fails with nothing copied. A larger one gets only the
            // blob's bytes.
            if (size < blob.size())
                return false;
            std::memcpy (data, blob.data(), blob.size());
            return true;
        }
    return false;
}

bool ModuleRecordsStandIn::queryVersionValue (const void* info, const char* subBlock, const void** value,
                                              uint32_t* length)
{
    if (info == nullptr || subBlock == nullptr || value == nullptr || length == nullptr)
        return false;
    uint32_t index;
    // `info` must be a blob from readVersionInfo: its first four bytes name the record, and an
    // index past the entries fails.
    std::memcpy (&index, info, 4);
    if (index >= entries.size())
        return false;

    const auto& record = entries[index]->record;
    const auto* bytes = static_cast<const uint8_t*> (info);
    const std::string wanted = subBlock;
    // The length reported is reportedFixedLength, not the size of the struct, so a test can make
    // it disagree.
    if (wanted == "\\" && record.fixed)
    {
        *value = bytes + kFixedAt;
        *length = record.reportedFixedLength;
        return true;
    }
    if (wanted == "\\VarFileInfo\\Translation" && ! record.translations.empty())
    {
        *value = bytes + kTranslationsAt;
        *length = uint32_t (4 * record.translations.size());
        return true;
    }
    if (record.copyright && ! record.translations.empty())
    {
        char copyrightBlock[64];
        std::snprintf (copyrightBlock, sizeof (copyrightBlock), "\\StringFileInfo\\%04x%04x\\LegalCopyright",
                       record.translations[0].first, record.translations[0].second);
        if (wanted == copyrightBlock)
        {
            *value = bytes + kTranslationsAt + 4 * record.translations.size();
            *length = record.reportedCopyrightLength.value_or (uint32_t (record.copyright->size() + 1));
            return true;
        }
    }
    return false;
}

orq::ModuleHandle ModuleRecordsStandIn::loadDataFile (const char* path)
{
    auto* entry = path != nullptr ? find (path) : nullptr;
    // Null for a null or unknown path, or for a record that does not load as data.
    if (entry == nullptr || ! entry->record.loadsAsData)
        return nullptr;
    // Every load of a path is counted but returns that entry's same handle.
    ++openFiles;
    return reinterpret_cast<orq::ModuleHandle> (&entry->tag);
}

void ModuleRecordsStandIn::freeDataFile (orq::ModuleHandle module)
{
    // A handle matching an entry decrements the count once. An unknown handle leaves it unchanged.
    for (auto& entry : entries)
        if (reinterpret_cast<orq::ModuleHandle> (&entry->tag) == module)
            --openFiles;
}

const void* ModuleRecordsStandIn::loadResource (orq::ModuleHandle module, const char* type, uint16_t id,
                                                uint32_t* size)
{
    Entry* owner = nullptr;
    for (auto& entry : entries)
        if (reinterpret_cast<orq::ModuleHandle> (&entry->tag) == module)
            owner = entry.get();
    if (owner == nullptr)
    {
        char path[512];
        // A handle that is not a data file is looked up by the file name the module system gives
        // it, so a module loaded as a library reaches its record's resources too.
        if (orq::currentModuleSystem().moduleFileName (module, path, sizeof (path)) > 0)
            owner = find (path);
    }
    if (owner == nullptr || type == nullptr)
        return nullptr;

    auto found = owner->record.resources.find ({ type, id });
    if (found == owner->record.resources.end())
        return nullptr;
    if (size != nullptr)
        *size = uint32_t (found->second.size());
    // Points into the record's own stored bytes.
    return found->second.data();
}
} // namespace rtas_host
