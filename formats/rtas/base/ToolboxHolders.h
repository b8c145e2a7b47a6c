#pragma once

// Scope holders around pairs of toolbox calls: each acquires in its
// constructor and releases in its destructor.

#include "formats/rtas/host/DigiExtInterface.h"

#include <cstdint>

namespace rtas
{
class NonCopyableHolder
{
public:
    NonCopyableHolder() = default;
    NonCopyableHolder (const NonCopyableHolder&) = delete;
    NonCopyableHolder& operator= (const NonCopyableHolder&) = delete;
};

// Owns a memory block and disposes of it (when there is one).
class HostBlockHolder : private NonCopyableHolder
{
public:
    explicit HostBlockHolder (HostHandle block) noexcept : block (block) {}
    ~HostBlockHolder();

    HostHandle get() const noexcept { return block; }

private:
    HostHandle block;
};

// Keeps a memory block locked.
class HostBlockLockHolder : private NonCopyableHolder
{
public:
    explicit HostBlockLockHolder (HostHandle block);
    ~HostBlockLockHolder();

private:
    HostHandle block;
};

// Saves the port's clip into a new region and puts it back afterwards.
// Throws kErrUnexpected when the toolbox gives no region.
class ClipRegionHolder : private NonCopyableHolder
{
public:
    ClipRegionHolder();
    ~ClipRegionHolder();

private:
    HostRegion region;
};

// Saves two port values and restores them.
class PortValuesHolder : private NonCopyableHolder
{
public:
    PortValuesHolder();
    ~PortValuesHolder();

private:
    int32_t first = 0;
    int32_t second = 0;
};

// Makes a port current and puts the previous one back.
class CurrentPortHolder : private NonCopyableHolder
{
public:
    explicit CurrentPortHolder (HostPort port);
    ~CurrentPortHolder();

private:
    HostPort previous = nullptr;
};

// Enters a toolbox state and leaves it.  Throws kErrUnexpected when the
// state cannot be entered (and then leaves nothing).
class HostStateHolder : private NonCopyableHolder
{
public:
    HostStateHolder();
    ~HostStateHolder();
};
} // namespace rtas
