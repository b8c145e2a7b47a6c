#pragma once

#include "formats/aax/IACFUnknown.h"

#include <memory>
#include <new>
#include <vector>

// The wrappers that a collection or descriptor created; they live as long
// as their creator.
template <class Wrapper>
class AAX_WrapperSet
{
public:
    // A new wrapper over hostRoot, kept here; null when allocation fails.
    Wrapper* Create (IACFUnknown* hostRoot)
    {
        std::unique_ptr<Wrapper> wrapper (new (std::nothrow) Wrapper (hostRoot));
        if (wrapper == nullptr)
            return nullptr;
        wrappers.push_back (std::move (wrapper));   // on failure the wrapper is deleted
        return wrappers.back().get();
    }

private:
    std::vector<std::unique_ptr<Wrapper>> wrappers;
};
