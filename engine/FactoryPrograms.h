#pragma once

#include "ParameterModel.h"

#include <juce_core/juce_core.h>

namespace BrastowORQ
{
/** The 11 factory programs, as written once by the processor's constructor. */
namespace FactoryPrograms
{
    constexpr int numPrograms = 11;

    /** Writes every program's name and values; every block starts from the default block. */
    void write (juce::String (&names)[numPrograms], ParameterBlock (&blocks)[numPrograms]);
}
} // namespace BrastowORQ
