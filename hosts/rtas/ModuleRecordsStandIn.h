#pragma once

// Module files as the tests see them: per path, version information (fixed
// part, translations, copyright) and resources, served through the
// platform's module-file seam.  Version information is handed out as a
// blob whose values lie inside it, as Windows does.

#include "platform/ModuleFiles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rtas_host
{
struct ModuleRecord
{
    std::optional<orq::FixedFileInfo> fixed;
    uint32_t reportedFixedLength = sizeof (orq::FixedFileInfo);
    std::vector<std::pair<uint16_t, uint16_t>> translations; // language, code page
    std::optional<std::string> copyright;
    std::optional<uint32_t> reportedCopyrightLength;          // characters with the terminator by default
    std::map<std::pair<std::string, uint16_t>, std::vector<uint8_t>> resources;
    bool loadsAsData = true;
};

class ModuleRecordsStandIn final : public orq::ModuleFiles
{
public:
    void add (const std::string& path, ModuleRecord record);

    // Data files loaded and not yet freed.
    int openDataFiles() const { return openFiles; }

    uint32_t versionInfoSize (const char* path) override;
    bool readVersionInfo (const char* path, uint32_t size, void* data) override;
    bool queryVersionValue (const void* info, const char* subBlock, const void** value, uint32_t* length) override;
    orq::ModuleHandle loadDataFile (const char* path) override;
    void freeDataFile (orq::ModuleHandle module) override;
    const void* loadResource (orq::ModuleHandle module, const char* type, uint16_t id, uint32_t* size) override;

    // A version's fixed part with the four 16-bit parts given.
    static orq::FixedFileInfo fixedVersion (uint16_t a, uint16_t b, uint16_t c, uint16_t d);

private:
    struct Entry
    {
        std::string path;
        ModuleRecord record;
        char tag = 0; // its address is the file's handle when loaded as data
    };

    Entry* find (const std::string& path);
    std::vector<uint8_t> blobOf (uint32_t index) const;

    std::vector<std::unique_ptr<Entry>> entries;
    int openFiles = 0;
};
} // namespace rtas_host
