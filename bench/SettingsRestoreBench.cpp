// Time of restoring a stored settings document through the processor, for
// the worst documents the gate takes: as many names as it takes, every one
// a distinct one in descending order, or a document of the largest size
// whose one value is made all of references.
// The plug-in's own document is the floor to compare against.

#include "engine/BrastowOrqAudioProcessor.h"
#include "engine/XmlSafety.h"
#include "hosts/NestedSettingsStates.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using namespace orq::hostprogram;

void restore (benchmark::State& state, const std::string& text)
{
    BrastowORQ::BrastowOrqAudioProcessor processor;
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto* savedBytes = static_cast<const uint8_t*> (saved.getData());
    const auto stored = text.empty() ? std::vector<uint8_t> (savedBytes, savedBytes + saved.getSize())
                                     : withSettingsText ({ savedBytes, savedBytes + saved.getSize() }, text);

    for (auto _ : state)
    {
        processor.setStateInformation (stored.data(), (int) stored.size());

        // A name the pool holds already costs no insertion: each restore
        // starts from a pool without this document's names, as the first does.
        state.PauseTiming();
        juce::StringPool::getGlobalPool().garbageCollect();
        state.ResumeTiming();
    }
    state.counters["bytes"] = (double) stored.size();
}

void pluginsOwnDocument (benchmark::State& state) { restore (state, {}); }

void descendingDistinctNamesAtTheBound (benchmark::State& state)
{
    restore (state, settingsOfDescendingNames (BrastowORQ::maximumSettingsNames, (int) state.range (0)));
}

void oneValueOfReferencesAtTheBound (benchmark::State& state)
{
    restore (state, settingsOfReferences (BrastowORQ::maximumSettingsBytes));
}
} // namespace

BENCHMARK (pluginsOwnDocument)->Unit (benchmark::kMillisecond);
// Names on elements of their own, and as many attributes on each element as one may carry.
BENCHMARK (descendingDistinctNamesAtTheBound)->Unit (benchmark::kMillisecond)
    ->Arg (0)->Arg (BrastowORQ::maximumSettingsAttributes);
BENCHMARK (oneValueOfReferencesAtTheBound)->Unit (benchmark::kMillisecond);
