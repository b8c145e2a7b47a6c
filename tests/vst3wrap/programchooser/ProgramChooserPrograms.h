#pragma once

// The test plug-in's values and programs, shared with the tests that host it.

#include <array>

namespace orq::vst3wrap::programchooser
{
// Each a float parameter from 0 to 1, so its value is its normalised value.
inline constexpr std::array<const char*, 3> valueTitles { "Level", "Tone", "Width" };
// A choice of the programs: setting it makes the plug-in change its own program.
inline constexpr const char* chooseProgramTitle = "Choose program";

struct Program
{
    const char* name;
    std::array<float, valueTitles.size()> values;
};

// Every value differs from one program to any other, and each is exact in a
// float; the first program's are the defaults.
inline constexpr std::array<Program, 3> programs { {
    { "First", { 0.5f, 0.5f, 0.5f } },
    { "Second", { 0.25f, 0.75f, 1.0f } },
    { "Third", { 1.0f, 0.0f, 0.25f } },
} };
} // namespace orq::vst3wrap::programchooser
