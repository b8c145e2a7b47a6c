/*
 * Constructors and destructors of the scope holders. Each pairs a toolbox acquire with its
 * release, so the release runs on every path out of the scope, an exception included. A
 * constructor that throws does so before anything is acquired, and its destructor then never runs.
 */
#include "formats/rtas/base/ToolboxHolders.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostToolbox.h"

namespace rtas
{
HostBlockHolder::~HostBlockHolder()
{
    // A null block, such as one from a failed allocation, is not disposed of.
    if (block != nullptr)
        toolbox::DisposeBlock (block);
}

HostBlockLockHolder::HostBlockLockHolder (HostHandle lockedBlock) : block (lockedBlock)
{
    toolbox::LockBlock (block);
}

HostBlockLockHolder::~HostBlockLockHolder() { toolbox::UnlockBlock (block); }

ClipRegionHolder::ClipRegionHolder() : region (toolbox::NewRegion())
{
    if (region == nullptr)
        throw CDAEError (kErrUnexpected);

    // The clip is copied only after the null check, so a missing region never reaches the toolbox.
    toolbox::CopyClipToRegion (region);
}

ClipRegionHolder::~ClipRegionHolder()
{
    toolbox::SetClipFromRegion (region);
    toolbox::DisposeRegion (region);
}

PortValuesHolder::PortValuesHolder() { toolbox::SavePortValues (&first, &second); }

PortValuesHolder::~PortValuesHolder() { toolbox::RestorePortValues (first, second); }

CurrentPortHolder::CurrentPortHolder (HostPort port)
{
    toolbox::GetCurrentPort (&previous);
    toolbox::SetCurrentPort (port);
}

CurrentPortHolder::~CurrentPortHolder() { toolbox::SetCurrentPort (previous); }

HostStateHolder::HostStateHolder()
{
    if (! toolbox::EnterHostState())
        throw CDAEError (kErrUnexpected);
}

HostStateHolder::~HostStateHolder() { toolbox::LeaveHostState(); }
} // namespace rtas
