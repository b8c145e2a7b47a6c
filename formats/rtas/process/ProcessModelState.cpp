/*
 * Holds the process model's single library-wide state, answers the seams with their fallbacks, and
 * brackets use of the plug-in's resource file. BeginUsePlugInResources opens that file at nesting
 * zero and otherwise switches to it. EndUsePlugInResources closes it when the count drops back to
 * zero and restores the caller's file, so every Begin needs a matching End.
 */
#include "formats/rtas/process/ProcessModelState.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostLockService.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/process/ModuleServices.h"

namespace rtas
{
ProcessModelState& TheProcessModelState()
{
    // Created on first call; a reset assigns a fresh default over it, so references taken earlier
    // stay valid and the seams return to their defaults.
    static ProcessModelState state;
    return state;
}

void ResetProcessModelState() { TheProcessModelState() = ProcessModelState {}; }

ProcessModelSeams& TheProcessModelSeams() { return TheProcessModelState().seams; }

IHostLockService* GetHostLockService()
{
    auto source = TheProcessModelSeams().getHostLockService;
    return source != nullptr ? source() : QueryHostLockService();
}

bool ViewsDisabled()
{
    if (auto disabled = TheProcessModelSeams().viewsDisabled)
        return disabled();
    return TheLibraryState().values.moduleOpenedByHand != 0 || TheLibraryState().views.viewsOff != 0;
}

//==============================================================================
namespace
{
constexpr int8_t kOpenForReading = 1;
} // namespace

int16_t BeginUsePlugInResources()
{
    auto& state = TheProcessModelState();
    const auto previous = toolbox::CurrentResourceFile();

    if (state.resourceNesting == 0)
    {
        const auto file = toolbox::OpenResourceFile (&GetPlugInResourceFileSpec(), kOpenForReading);
        if (file <= 0)
            throw CDAEError (kErrCheckFailed);
        state.moduleResourceFile = file;
    }
    else if (previous != state.moduleResourceFile)
    {
        toolbox::UseResourceFile (state.moduleResourceFile);
    }

    ++state.resourceNesting;
    return previous;
}

void EndUsePlugInResources (int16_t previous)
{
    auto& state = TheProcessModelState();
    // Two nested Begins give a count of 2: the first End drops it to 1 and only restores
    // `previous`, and the second drops it to 0 and closes the file. An extra End leaves the count
    // at 0, not negative.
    if (--state.resourceNesting <= 0)
    {
        state.resourceNesting = 0;
        toolbox::CloseResourceFile (state.moduleResourceFile);
        state.moduleResourceFile = 0;
    }
    toolbox::UseResourceFile (previous);
}
} // namespace rtas
