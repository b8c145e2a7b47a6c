// orq-vst2-host: loads a VST 2 plug-in library, drives one instance as a
// host would and reports what it sees.
//
//   orq-vst2-host <library.so | bundle.vst3>
//
// A VST 3 bundle is searched for its Linux library, which serves VST 2 hosts
// from the same file.

#include "hosts/HostProgramSupport.h"
#include "hosts/NestedSettingsStates.h"
#include "hosts/vst2/HostedEffect.h"
#include "hosts/vst2/PluginLibrary.h"
#include "hosts/vst2/Vst2Host.h"

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <vector>

using namespace orq::vst2host;
using namespace orq::hostprogram;

namespace
{
// Both come from the shared test settings, so the host's answers and start() agree with the rate
// and block size the test signal uses.
constexpr float sampleRate = float (testSampleRate);
constexpr int32_t blockSize = testBlockSize;

// Runs a stereo test signal through the effect in host-sized blocks and
// answers the output's level per channel.
std::vector<double> renderLevels (HostedEffect& effect)
{
    // Only the first two output channels are measured.
    const auto out = renderTestSignal (effect);
    return { rmsDb (out[0]), rmsDb (out[1]) };
}

void reportRecord (const VstPluginRecord& record)
{
    // The four-character codes are printed as text; flags appear in hex, and std::dec afterwards
    // restores decimal output for the rest of the line.
    std::cout << "Record: magic '" << fourCCText (uint32_t (record.magic)) << "', unique id '"
              << fourCCText (uint32_t (record.uniqueId)) << "', version " << record.version << ", "
              << record.parameterCount << " parameters, " << record.programCount << " programs, "
              << record.inputCount << " in / " << record.outputCount << " out, flags 0x"
              << std::hex << record.flags << std::dec << ", initial delay " << record.initialDelay << "\n";
}

void reportIdentity (HostedEffect& effect)
{
    // Names come through text(); the numeric answers are the dispatch results as they stand.
    std::cout << "Effect \"" << effect.text (effectGetEffectName) << "\", product \""
              << effect.text (effectGetProductName) << "\", vendor \"" << effect.text (effectGetVendorName)
              << "\" version " << effect.dispatch (effectGetVendorVersion) << ", category "
              << effect.dispatch (effectGetCategory) << ", VST version " << effect.dispatch (effectGetVersionNumber)
              << "\n";
}

void reportParameters (HostedEffect& effect, int32_t count)
{
    std::cout << "Parameters:\n";
    // A zero answer to effectOpcode26 for a parameter marks it "(not automatable)"; any other
    // answer prints nothing extra.
    for (int32_t i = 0; i < count; ++i)
        std::cout << "  " << std::setw (2) << i << "  " << std::left << std::setw (22) << effect.parameterName (i)
                  << std::right << " = " << std::fixed << std::setprecision (4) << effect.getParameter (i)
                  << " \"" << effect.parameterText (i) << "\""
                  << (effect.dispatch (effectOpcode26, i) != 0 ? "" : " (not automatable)") << "\n";
}

void reportPrograms (HostedEffect& effect, int32_t count)
{
    std::cout << "Programs and the levels of a test signal (" << std::defaultfloat << sampleRate << " Hz, blocks of "
              << blockSize << "):\n";
    for (int32_t p = 0; p < count; ++p)
    {
        // Each program is selected before rendering, so each line's levels belong to that program.
        effect.dispatch (effectSetProgram, 0, p);
        const auto levels = renderLevels (effect);
        // The number printed is the effect's own answer to effectGetProgram, not p, so a program
        // change that did not take shows as a mismatch.
        std::cout << "  " << std::setw (2) << effect.dispatch (effectGetProgram) << "  " << std::left
                  << std::setw (26) << effect.programNameAt (p) << std::right << std::fixed << std::setprecision (2)
                  << " L " << levels[0] << " dB, R " << levels[1] << " dB\n";
    }
}

void reportState (HostedEffect& effect)
{
    const auto state = effect.saveState();
    std::cout << "State: chunk of " << state.size() << " bytes";
    // Parameter 29 is set to 0 between save and restore, so the value printed after the restore is
    // what the chunk brought back rather than what was left there.
    effect.setParameter (29, 0.0f);
    effect.restoreState (state);
    std::cout << "; restored, On = " << effect.getParameter (29) << "\n";
}

// Chunks whose settings nest deeper than the plug-in takes, restored on a
// thread with a small stack: the refused ones answered 0.
void reportNestedStates (HostedEffect& effect)
{
    // Starts from the effect's current chunk and passes restoring and saving as callbacks, so the
    // nesting test reaches the effect only through restoreState() and saveState().
    const auto results = orq::hostprogram::restoreNestedStates (
        effect.saveState(), intptr_t (1), intptr_t (0),
        [&] (const std::vector<uint8_t>& chunk) { return effect.restoreState (chunk); }, [&] { return effect.saveState(); });
    std::cout << "State: " << orq::hostprogram::describeNestingResults (results) << "\n";
}

void reportHostCalls (const Vst2Host& host)
{
    // The map orders opcodes ascending, so the line reads like " 6x2 7x1" whatever order the calls
    // came in.
    std::map<int32_t, int> counts;
    for (const auto& call : host.calls())
        ++counts[call.opcode];

    std::cout << "Host calls by opcode:";
    for (const auto& [opcode, count] : counts)
        std::cout << " " << opcode << "x" << count;
    std::cout << "\n";
}
} // namespace

int main (int argc, char** argv)
{
    // Bad arguments exit with 2; failures to load or to get an effect exit with 1.
    const auto argument = libraryFromArguments (argc, argv, "orq-vst2-host");
    if (! argument)
        return 2;
    const auto& path = *argument;
    PluginLibrary library (path);
    if (! library.isLoaded())
    {
        std::cerr << "cannot load " << path << "\n";
        return 1;
    }

    // The answers are set before createEffect, because the callback answers from the table at call
    // time and the effect may call the host from VSTPluginMain itself.
    Vst2Host host;
    host.setAnswer (hostVersion, 2400);
    host.setAnswer (hostSampleRate, intptr_t (sampleRate));
    host.setAnswer (hostBlockSize, blockSize);

    // In null-callback mode this passes null; here the host is left in its default mode, so the
    // real callback is handed over.
    auto* record = library.createEffect (host.callback());
    if (record == nullptr)
    {
        std::cerr << path << ": VSTPluginMain gave no effect\n";
        return 1;
    }

    std::cout << "Loaded " << path << "\n";
    reportRecord (*record);

    // From here the effect owns the record; it is declared after library and host, so it is
    // destroyed before them.
    HostedEffect effect (record);
    effect.start (sampleRate, blockSize);
    reportIdentity (effect);
    reportParameters (effect, record->parameterCount);
    reportPrograms (effect, record->programCount);
    reportState (effect);
    reportNestedStates (effect);
    // Suspending before the host calls are counted means any calls the suspend causes are counted
    // too.
    effect.suspend();
    reportHostCalls (host);

    // Closing explicitly prints the close answer and leaves the destructor nothing to close.
    std::cout << "Closed: " << effect.close() << "\n";
    return 0;
}
