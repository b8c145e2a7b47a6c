// orq-rtas-host: loads an RTAS plug-in module as a host does, after the host
// audio engine and toolbox stand-ins, opens it through the procedures it
// registers, fetches the routine of every selector, asks the group a few
// group-wide questions, closes and unloads.  Answers 0 when every step did
// what a host expects.
//
//     orq-rtas-host MODULE [ENGINE TOOLBOX]

#include "formats/rtas/ErrorCodes.h"
#include "hosts/rtas/PlugInModuleHost.h"

#include <cstdio>
#include <exception>
#include <string>

namespace
{
int Run (const std::string& modulePath, const rtas_host::HostLibraryFiles& files)
{
    rtas_host::PlugInModuleHost host (files);
    host.toolbox().addResourceFile (modulePath + ".rsr");

    if (! host.loadModule (modulePath))
    {
        std::printf ("cannot load %s\n", modulePath.c_str());
        return 1;
    }
    if (! host.hasRegisteredProcedures())
    {
        std::printf ("the module registered no open and close procedures\n");
        return 1;
    }

    const auto opened = host.open();
    std::printf ("open: %d, resource file %s\n", opened,
                 host.toolbox().isResourceFileOpen (host.resourceFilePath()) ? "open" : "not open");
    if (opened != 0)
        return 1;

    int routines = 0;
    for (uint32_t selector = 0; selector <= rtas::kNumRoutineSelectors; ++selector)
    {
        rtas::PlugInRoutine routine = nullptr;
        if (host.routineDescriptor (selector, &routine) == 0 && routine != nullptr)
            ++routines;
    }
    std::printf ("routines: %d among selectors 0 to %u\n", routines, rtas::kNumRoutineSelectors);

    uint8_t name[32] {};
    const auto nameResult = host.call (12, int32_t (31), name);
    std::printf ("manufacturer: %d \"%.*s\"\n", nameResult, int (name[0]), reinterpret_cast<char*> (name + 1));

    int16_t types = 0;
    const auto typesResult = host.call (22, &types);
    std::printf ("process types: %d (%d)\n", int (types), typesResult);

    const auto closed = host.close();
    const bool resourceClosed = ! host.toolbox().isResourceFileOpen (host.resourceFilePath());
    std::printf ("close: %d, resource file %s\n", closed, resourceClosed ? "closed" : "still open");

    host.unloadModule();
    return closed == 0 && resourceClosed && routines == 165 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2 && argc != 4)
    {
        std::fprintf (stderr, "usage: %s MODULE [ENGINE TOOLBOX]\n", argv[0]);
        return 2;
    }

    rtas_host::HostLibraryFiles files { ORQ_RTAS_HOST_DAE, ORQ_RTAS_HOST_DIGIEXT };
    if (argc == 4)
        files = { argv[2], argv[3] };

    try
    {
        return Run (argv[1], files);
    }
    catch (const std::exception& error)
    {
        std::fprintf (stderr, "%s\n", error.what());
        return 1;
    }
}
