// orq-vst3-host: loads a VST 3 plug-in library over the VST3 SDK's
// interfaces alone, drives its audio effect as a host would and reports what
// it sees.
//
//   orq-vst3-host <library | bundle.vst3>
//
// A bundle is searched for the library of this platform.

#include "hosts/HostProgramSupport.h"
#include "hosts/NestedSettingsStates.h"
#include "hosts/vst3/Vst3HostedInstance.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>

using namespace orq::vst3host;
using namespace orq::hostprogram;

namespace
{
// start is given these two values, and reportPrograms prints them as the rate and block size of
// its renders.
constexpr double sampleRate = testSampleRate;
constexpr int32 blockSize = testBlockSize;

// Largest absolute difference between matching samples, taken over a's channels and samples; b
// must have at least as many of each, since its indices follow a. Example: a = {{0.5, 1}} and b =
// {{0.25, 1}} give 0.25.
float largestDifference (const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
    float largest = 0.0f;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            largest = std::max (largest, std::abs (a[c][i] - b[c][i]));
    return largest;
}

// The effect's own parameters: all but the bypass and the program selector
// that the VST 3 wrapper adds.
std::vector<Vst::ParameterInfo> effectParameters (const Vst3HostedInstance& instance)
{
    std::vector<Vst::ParameterInfo> result;
    for (int32 i = 0; i < instance.parameterCount(); ++i)
    {
        const auto info = instance.parameterInfo (i);
        // A parameter flagged as either is dropped: flags kIsBypass | kCanAutomate leave a
        // non-zero mask.
        if ((info.flags & (Vst::ParameterInfo::kIsBypass | Vst::ParameterInfo::kIsProgramChange)) == 0)
            result.push_back (info);
    }
    return result;
}

void reportParameters (const Vst3HostedInstance& instance, const std::vector<Vst::ParameterInfo>& parameters)
{
    std::cout << "Parameters:\n";
    // std::fixed and the precision stay set on std::cout after this, which is why later reports
    // switch back with std::defaultfloat before printing rates and differences.
    for (size_t i = 0; i < parameters.size(); ++i)
        std::cout << "  " << std::setw (2) << i << "  " << std::left << std::setw (22) << toText (parameters[i].title)
                  << std::right << " = " << std::fixed << std::setprecision (4)
                  << instance.parameterValue (parameters[i].id) << " \"" << instance.parameterText (parameters[i].id)
                  << "\"\n";
}

void reportPrograms (Vst3HostedInstance& instance, const std::vector<std::string>& names, Vst::ParamID selector)
{
    std::cout << "Programs and the levels of a test signal (" << std::defaultfloat << sampleRate << " Hz, blocks of "
              << blockSize << "):\n";
    for (size_t p = 0; p < names.size(); ++p)
    {
        // Program p maps to the normalised value p / (count - 1): with 8 programs, program 3 is
        // 3/7 (about 0.43) and program 7 is 1.0. A single program gets 0.0 rather than a division
        // by zero.
        instance.setParameter (selector, names.size() > 1 ? double (p) / double (names.size() - 1) : 0.0);
        const auto output = renderTestSignal (instance);
        std::cout << "  " << std::setw (2) << p << "  " << std::left << std::setw (26) << names[p] << std::right
                  << std::fixed << std::setprecision (2) << " L " << rmsDb (output[0]) << " dB, R "
                  << rmsDb (output[1]) << " dB\n";
    }
}

// Saves a program with Analog off (no noise, so outputs can be compared
// exactly), restores it into a fresh instance and compares state and audio.
bool reportState (Vst3HostedInstance& instance, const Vst3PluginModule& module, const PClassInfo& effectClass,
                  HostApplication& host, ComponentHandler& handler, Vst::ParamID selector, size_t programs)
{
    const auto analog = instance.findParameter ("Analog");
    if (! analog)
    {
        std::cout << "State: no Analog parameter\n";
        return false;
    }
    // Picks program 6 on the same scale that reportPrograms uses: with 11 programs the value is
    // 6/10 = 0.6.
    instance.setParameter (selector, programs > 1 ? 6.0 / double (programs - 1) : 0.0);
    instance.setParameter (*analog, 0.0);
    // setParameter reaches the processor only with the next processed block, so this render
    // carries both changes there before the state is saved.
    renderTestSignal (instance);

    std::vector<uint8_t> componentState, controllerState;
    instance.saveState (componentState, controllerState);
    // Taken after the save, from the original's second render; the fresh instance's second render
    // below is compared with it.
    const auto expected = renderTestSignal (instance);

    // Shares the module, host and handler, so any references it leaves on them count in the totals
    // that main prints.
    Vst3HostedInstance fresh (module, effectClass, host, handler);
    if (! fresh.isReady() || ! fresh.start (sampleRate, blockSize)
        || ! fresh.restoreState (componentState, controllerState))
    {
        std::cout << "State: the fresh instance did not take it\n";
        return false;
    }

    // The fresh instance saves what it was given, byte for byte.
    std::vector<uint8_t> savedAgain, controllerAgain;
    fresh.saveState (savedAgain, controllerAgain);
    const bool sameState = savedAgain == componentState;

    // The first render settles both instances' filters on the same signal.
    renderTestSignal (fresh);
    const auto difference = largestDifference (renderTestSignal (fresh), expected);
    std::cout << "State: component " << componentState.size() << " bytes, controller " << controllerState.size()
              << " bytes; restored into a fresh instance: state " << (sameState ? "saved again unchanged" : "CHANGED")
              << ", largest output difference " << std::defaultfloat << difference << "\n";
    // Passes only when the state bytes match and the outputs are exactly equal, with no tolerance.
    return sameState && difference == 0.0f;
}

// Component states whose settings nest deeper than the plug-in takes,
// restored on a thread with a small stack: the refused ones answered as such.
bool reportNestedStates (Vst3HostedInstance& instance)
{
    // The restore callback hands an empty controller state, so only the component's side is
    // restored; the other callback reads the component's state back.
    const auto results = orq::hostprogram::restoreNestedStates (
        instance.componentState(), true, false,
        [&] (const std::vector<uint8_t>& state) { return instance.restoreState (state, {}); },
        [&] { return instance.componentState(); });
    std::cout << "State: " << orq::hostprogram::describeNestingResults (results) << "\n";
    // True only when no result is listed as a failure.
    return orq::hostprogram::nestingFailures (results).empty();
}
} // namespace

int main (int argc, char** argv)
{
    // Exit code 2 when libraryFromArguments gives no library, apart from the 1 used for every
    // later failure.
    const auto argument = libraryFromArguments (argc, argv, "orq-vst3-host");
    if (! argument)
        return 2;
    const auto& path = *argument;
    // Declared outside the block so they outlive the module and every instance; their reference
    // counts are read after the block closes.
    HostApplication host;
    ComponentHandler handler;
    int closed = 0;
    bool stateRestored = false;
    {
        Vst3PluginModule module (path);
        PClassInfo effectClass {};
        if (module.factory() == nullptr || ! module.findClass (kVstAudioEffectClass, effectClass))
        {
            std::cerr << path << ": " << (module.problem().empty() ? "no audio effect class" : module.problem()) << "\n";
            return 1;
        }

        PFactoryInfo factoryInfo {};
        module.factory()->getFactoryInfo (&factoryInfo);
        std::cout << "Loaded " << path << "\n"
                  << "Factory: vendor \"" << factoryInfo.vendor << "\", " << module.factory()->countClasses()
                  << " classes; effect \"" << effectClass.name << "\"\n";

        // Held in a unique_ptr so it can be destroyed at a chosen point, before closed is set and
        // while the module is still in scope.
        auto instance = std::make_unique<Vst3HostedInstance> (module, effectClass, host, handler);
        if (! instance->isReady() || ! instance->start (sampleRate, blockSize))
        {
            std::cerr << path << ": " << (instance->isReady() ? "processing did not start" : instance->whyNotReady()) << "\n";
            return 1;
        }

        const auto parameters = effectParameters (*instance);
        const auto programs = instance->programNames();
        const auto selector = instance->programParameter();
        // The wrapper's count is the rest: 12 parameters, of which 10 are the effect's, print 2.
        std::cout << "Effect: " << parameters.size() << " parameters, " << programs.size() << " programs, "
                  << (instance->parameterCount() - int32 (parameters.size())) << " added by the wrapper\n";
        reportParameters (*instance, parameters);
        // Without a program selector, no state is checked, stateRestored stays false and the exit
        // code is 1.
        if (selector)
        {
            reportPrograms (*instance, programs, *selector);
            // The && skips the nested states unless the saved state came back unchanged and the
            // outputs matched.
            stateRestored = reportState (*instance, module, effectClass, host, handler, *selector, programs.size())
                         && reportNestedStates (*instance);
        }

        instance.reset();
        closed = 1;
    }

    // Sum of the references the plug-in still holds on the host's two objects after everything has
    // closed; 0 when each reference it took was let go.
    std::cout << "Host references left: " << host.heldReferences() + handler.heldReferences() << "\n"
              << "Closed: " << closed << "\n";
    return stateRestored ? 0 : 1;
}
