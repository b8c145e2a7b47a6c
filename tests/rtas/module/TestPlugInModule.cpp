// A plug-in module built the way the plug-in's own is, with a recording group.

#include "tests/rtas/module/TestPlugInModule.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/module/PlugInModule.h"
#include "tests/rtas/process/RecordingGroup.h"

#include <new>

namespace
{
// Set through OrqTestModuleSetFactory and read by MakeGroup on each call, so a test sets it before
// the module is asked for a group.
rtas_test::ModuleFactory factoryMode = rtas_test::ModuleFactory::group;
// Counts only groups actually constructed, so the none and throwing modes leave it unchanged.
int32_t groupsMade = 0;

rtas::CProcessGroupInterface* MakeGroup()
{
    using rtas_test::ModuleFactory;
    switch (factoryMode)
    {
        case ModuleFactory::none: return nullptr;
        case ModuleFactory::throwsCode: throw rtas::CDAEError (rtas::kErrUnknownProcessType);
        case ModuleFactory::throwsBadAlloc: throw std::bad_alloc();
        default: break;
    }

    // As the plug-in's own group does, let routines run without the group lock.
    auto* group = new rtas_test::RecordingGroup();
    rtas::TheLibraryState().values.routineBracketLevel = 0;
    ++groupsMade;
    // Only this mode installs the hook, and the group is already made and counted before its
    // Initialise throws.
    if (factoryMode == ModuleFactory::initialiseThrowsCode)
        group->onCall = [] (const std::string& operation) {
            if (operation == "Initialise")
                throw rtas::CDAEError (rtas::kErrLockServiceVersion);
        };
    return group;
}
} // namespace

ORQ_RTAS_PLUGIN_MODULE (MakeGroup)

ORQ_EXPORT void OrqTestModuleSetFactory (rtas_test::ModuleFactory mode) { factoryMode = mode; }

ORQ_EXPORT int32_t OrqTestModuleGroupsAlive() { return rtas_test::RecordingGroup::alive; }

ORQ_EXPORT int32_t OrqTestModuleGroupsMade() { return groupsMade; }

ORQ_EXPORT const char* OrqTestModuleLastOperation()
{
    auto* group = static_cast<rtas_test::RecordingGroup*> (rtas::PlugInGroupInstance());
    // Answers the empty string when there is no current group or it has recorded no call yet; the
    // pointer lasts only as long as that group's last record.
    return group != nullptr && ! group->calls.empty() ? group->calls.back().operation.c_str() : "";
}
