#pragma once

#include "formats/aax/IACFUnknown.h"

#include <utility>

// Holds one reference on a host interface and releases it when it goes,
// also when the constructor of the object that holds it throws.
template <class Interface>
class AAX_HostInterface
{
public:
    AAX_HostInterface() noexcept = default;
    ~AAX_HostInterface() { Reset(); }

    AAX_HostInterface (const AAX_HostInterface&) = delete;
    AAX_HostInterface& operator= (const AAX_HostInterface&) = delete;

    // Takes over a reference the caller already owns (e.g. from QueryInterface).
    void Adopt (void* queried) noexcept
    {
        Reset();
        pointer = static_cast<Interface*> (queried);
    }

    // Takes a new reference of its own.
    void Retain (Interface* shared)
    {
        Reset();
        if (shared != nullptr)
            shared->AddRef();
        pointer = shared;
    }

    void Reset() noexcept
    {
        if (auto* held = std::exchange (pointer, nullptr))
            held->Release();
    }

    Interface* Get() const noexcept { return pointer; }
    Interface* operator->() const noexcept { return pointer; }
    explicit operator bool() const noexcept { return pointer != nullptr; }

private:
    Interface* pointer = nullptr;
};
