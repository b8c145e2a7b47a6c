// orq-rtas-resource-file: writes the RTAS module's resource file, read by the
// host's toolbox: the component and code-fragment records, the control
// surfaces' page tables of each effect type, and the views' two pixel
// patterns.
//
//     orq-rtas-resource-file OUTPUT

#include "config/PluginIdentity.h"
#include "engine/ParameterModel.h"
#include "hosts/rtas/ResourceFileFormat.h"
#include "platform/FourCC.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
namespace Identity = BrastowORQ::Identity;
using rtas_host::FileResource;
using rtas_host::ResourceFileFormat::putNumber;

constexpr int numControls = BrastowORQ::ParameterIndex::numParameters + 1; // the master bypass first

// The component record: type, subtype, maker, flags and mask, then four
// resource references (type and id); big-endian, as the toolbox reads it
// before the module's byte-order callback turns it round.
FileResource componentRecord()
{
    FileResource thng { orq::fourCC ("thng"), 1000, Identity::fullName, {} };
    for (const uint32_t field : { orq::fourCC ("dfx "), Identity::productCode, Identity::manufacturerCode, 0u, 0u })
        putNumber (thng.data, field, 4);
    const struct { uint32_t type; int16_t id; } references[] = {
        { orq::fourCC ("cfrg"), 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }
    };
    for (const auto& reference : references)
    {
        putNumber (thng.data, reference.type, 4);
        putNumber (thng.data, uint16_t (reference.id), 2);
    }
    return thng;
}

// The code-fragment record: one fragment, the module itself; the word at 32
// is the fragment's version.
FileResource codeFragmentRecord()
{
    FileResource cfrg { orq::fourCC ("cfrg"), 0, {}, std::vector<uint8_t> (32, 0) };
    putNumber (cfrg.data, uint32_t (Identity::versionNumber), 4);
    return cfrg;
}

// Page layout of the controls for a control surface: eight to a page, and
// one to a page.
FileResource pageTable (uint32_t typeId)
{
    FileResource table { orq::fourCC ("PgTL"), 0, orq::fourCCText (typeId), {} };
    for (const int width : { 8, 1 })
    {
        const int pages = (numControls + width - 1) / width;
        putNumber (table.data, uint16_t (width), 2);
        putNumber (table.data, uint16_t (pages), 2);
        putNumber (table.data, uint16_t (pages * width), 2);
        for (int slot = 0; slot < pages * width; ++slot)
            putNumber (table.data, uint16_t (slot < numControls ? slot + 1 : 0), 2);
    }
    putNumber (table.data, 0, 2); // no more layouts
    return table;
}

// A pixel pattern of one grey; 1001 behind plain views, 1002 behind plates.
FileResource pixelPattern (int16_t id, uint8_t grey)
{
    FileResource pattern { orq::fourCC ("ppat"), id, {}, {} };
    putNumber (pattern.data, 8, 2);
    putNumber (pattern.data, 8, 2);
    pattern.data.insert (pattern.data.end(), 8 * 8 * 3, grey);
    return pattern;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }

    std::vector<FileResource> resources { componentRecord(), codeFragmentRecord() };
    for (int position = 0; position < Identity::numChannelLayouts; ++position)
        resources.push_back (pageTable (Identity::aaxNativeTypeIdBase + uint32_t (position)));
    resources.push_back (pixelPattern (1001, 0x60));
    resources.push_back (pixelPattern (1002, 0x48));

    if (! rtas_host::ResourceFileFormat::write (argv[1], resources))
    {
        std::fprintf (stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
