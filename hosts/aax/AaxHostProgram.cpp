// orq-aax-host: loads an AAX module, registers it, drives one instance of
// its effect as an AAX host would and reports what it sees.
//
//   orq-aax-host <library.so | bundle.vst3>
//
// A VST 3 bundle is searched for its Linux library, which serves AAX hosts
// from the same file.

#include "hosts/HostProgramSupport.h"
#include "hosts/NestedSettingsStates.h"
#include "hosts/aax/AaxHostString.h"
#include "hosts/aax/AaxHostedInstance.h"
#include "hosts/aax/AaxPlugInModule.h"
#include "platform/FourCC.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

using namespace orq::aaxhost;
using namespace orq::hostprogram;

namespace
{
constexpr double sampleRate = testSampleRate;
constexpr int32_t blockSize = testBlockSize;
constexpr const char* bypassID = "MasterBypassID";
// The controls-state chunk is the only one compared byte for byte after a restore; every other
// chunk instead goes through the nested-settings restore in reportNestedStates.
constexpr AAX_CTypeID controlsStateChunk = orq::fourCC ("elck");

std::string fourCharacterCode (uint32_t code)
{
    // The code is wrapped in single quotes so that a code holding spaces still reads as one value
    // in the report.
    return "'" + fourCCText (code) + "'";
}

std::string quoted (const std::vector<std::string>& texts)
{
    // Joins the texts as quoted, comma-separated items, e.g. {"a", "b"} gives "a", "b"; an empty
    // list gives an empty string.
    std::string joined;
    for (const auto& text : texts)
        joined += (joined.empty() ? "\"" : ", \"") + text + "\"";
    return joined;
}

// A stereo test signal through the instance in host-sized blocks; the
// output's level per channel.
std::string renderLevels (AaxHostedInstance& instance)
{
    // Only the first two channels of the rendered output are measured, so the test signal is
    // assumed to be stereo.
    const auto out = renderTestSignal (instance);
    std::ostringstream levels;
    levels << std::fixed << std::setprecision (2) << "L " << rmsDb (out[0]) << " dB, R " << rmsDb (out[1]) << " dB";
    return levels.str();
}

void reportDescription (const PlugInDescription& description)
{
    // The version prints as eight zero-padded hex digits, e.g. 65536 gives 0x00010000; decimal
    // output and a space fill are restored afterwards so later numbers print normally.
    std::cout << "Package " << quoted (description.packageNames) << " by \"" << description.manufacturer
              << "\", version 0x" << std::hex << std::setw (8) << std::setfill ('0') << description.packageVersion
              << std::dec << std::setfill (' ') << "\n";

    for (const auto& effect : description.effects)
    {
        std::cout << "Effect \"" << effect.identifier << "\": names " << quoted (effect.names) << ", category";
        for (auto category : effect.categories)
            std::cout << " " << category;
        std::cout << ", " << effect.procedures.size() << " creation procedures\n";

        for (size_t i = 0; i < effect.components.size(); ++i)
        {
            const auto& c = effect.components[i];
            // Each component's stem-format properties are turned into channel counts, and its
            // identifier properties are shown as quoted four-character codes.
            std::cout << "  Component " << i << ": "
                      << AAX_StemFormatChannelCount (c.property (kAAXProperty_InputStemFormat)) << " in / "
                      << AAX_StemFormatChannelCount (c.property (kAAXProperty_OutputStemFormat)) << " out, native "
                      << fourCharacterCode (uint32_t (c.property (kAAXProperty_PlugInID_Native))) << ", AudioSuite "
                      << fourCharacterCode (uint32_t (c.property (kAAXProperty_PlugInID_AudioSuite))) << ", maker "
                      << fourCharacterCode (uint32_t (c.property (kAAXProperty_ManufacturerID))) << ", product "
                      << fourCharacterCode (uint32_t (c.property (kAAXProperty_ProductID))) << ", " << c.fieldCount()
                      << " context fields\n";
        }
    }
}

void reportParameters (AAX_IACFEffectParameters_V2& effect)
{
    // If the count query fails, count stays 0 and only the heading is printed.
    int32_t count = 0;
    effect.GetParameterCount (&count);
    std::cout << "Parameters (" << count << "):\n";
    for (int32_t i = 0; i < count; ++i)
    {
        AaxHostString id, name, text;
        effect.LookUpParameterIdentifier (i, &id);
        effect.QueryParameterName (id.Get(), &name);
        double value = 0.0, defaultValue = 0.0;
        effect.QueryParameterNormalized (id.Get(), &value);
        effect.QueryParameterDefault (id.Get(), &defaultValue);
        // The value text is asked for with at most 16 characters.
        effect.QueryParameterValueText (id.Get(), &text, 16);
        int32_t steps = 0;
        effect.QueryParameterStepCount (id.Get(), &steps);
        // The identifier is right-aligned in 14 columns and the name left-aligned in 22;
        // std::right is set again afterwards, but fixed with four decimals stays in effect on
        // std::cout until reportGUI resets it.
        std::cout << "  " << std::setw (14) << id.Get() << "  " << std::left << std::setw (22) << name.Get()
                  << std::right << std::fixed << std::setprecision (4) << " = " << value << " (default "
                  << defaultValue << ") \"" << text.Get() << "\", " << steps << " steps\n";
    }
}

// Processor states whose settings nest deeper than the plug-in takes,
// restored on a thread with a small stack: the refused ones answered as the
// chunk error.
void reportNestedStates (AaxHost& host, AAX_CTypeID id, const std::vector<uint8_t>& saved)
{
    // Builds a full chunk record for a payload: it copies the saved record's header, sets fSize to
    // the new payload length (e.g. 10 bytes of data gives fSize 10) and appends the payload. It
    // needs saved to hold at least kAAXChunkHeaderSize bytes.
    const auto recordOf = [&saved] (const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> record (saved.begin(), saved.begin() + kAAXChunkHeaderSize);
        reinterpret_cast<AAX_SChunkBuffer*> (record.data())->fSize = int32_t (data.size());
        record.insert (record.end(), data.begin(), data.end());
        return record;
    };
    // The nesting test gets only the payload without its header, plus the success and chunk-size
    // error codes; it restores through recordOf and reads back through a fresh save on the same
    // host.
    const auto results = orq::hostprogram::restoreNestedStates (
        std::vector<uint8_t> (saved.begin() + kAAXChunkHeaderSize, saved.end()), AAX_Result (AAX_SUCCESS),
        AAX_Result (kAAXErrChunkSize), [&] (const std::vector<uint8_t>& data) { return host.restoreChunk (id, recordOf (data)); },
        [&]
        {
            std::vector<uint8_t> record;
            host.saveChunk (id, record);
            return record;
        });
    std::cout << "Chunk " << fourCharacterCode (id) << ": " << orq::hostprogram::describeNestingResults (results) << "\n";
}

// Saves every chunk of the instance, restores them into a fresh instance
// on a host of its own, and compares.
void reportChunks (AaxHost& host, const DescribedEffect& described, AAX_IACFEffectParameters_V2& effect)
{
    int32_t chunkCount = 0;
    effect.GetChunkCount (&chunkCount);

    std::vector<std::pair<AAX_CTypeID, std::vector<uint8_t>>> chunks;
    std::cout << "Chunks:";
    for (int32_t i = 0; i < chunkCount; ++i)
    {
        AAX_CTypeID id = 0;
        std::vector<uint8_t> record;
        // A chunk whose identifier or save fails is skipped without a message and takes no part in
        // the later comparisons.
        if (effect.GetChunkIdentifier (i, &id) == AAX_SUCCESS && host.saveChunk (id, record) == AAX_SUCCESS)
        {
            // The size shown is the payload alone, without the chunk header.
            std::cout << " " << fourCharacterCode (id) << " " << record.size() - size_t (kAAXChunkHeaderSize) << " bytes";
            chunks.emplace_back (id, std::move (record));
        }
    }

    // The restore goes to a separate host and instance, so the original host's state and recorded
    // calls stay untouched.
    AaxHost freshHost;
    AaxHostedInstance fresh (freshHost, described, 0, sampleRate);
    for (const auto& [id, record] : chunks)
        freshHost.restoreChunk (id, record);

    // If the instance offers no controls-state chunk, equal stays false and the report says
    // "different".
    bool equal = false;
    for (const auto& [id, record] : chunks)
        if (id == controlsStateChunk)
            freshHost.compareChunk (record, equal);

    int32_t count = 0, same = 0;
    effect.GetParameterCount (&count);
    for (int32_t i = 0; i < count; ++i)
    {
        AaxHostString id;
        // Different sentinels mean that a failed query on either side can never count as an equal
        // value.
        double before = -1.0, after = -2.0;
        effect.LookUpParameterIdentifier (i, &id);
        effect.QueryParameterNormalized (id.Get(), &before);
        fresh.effect()->QueryParameterNormalized (id.Get(), &after);
        same += before == after ? 1 : 0;
    }
    std::cout << "; restored into a fresh instance: controls state " << (equal ? "equal" : "different") << ", "
              << same << " of " << count << " values equal\n";

    // The nested-state checks run on the original host, after the comparison with the fresh
    // instance is done.
    for (const auto& [id, record] : chunks)
        if (id != controlsStateChunk)
            reportNestedStates (host, id, record);
}

void reportGUI (AaxHostedInstance& instance)
{
    // Without a GUI, the size stays 0 x 0 and kAAXErrNullObject is reported in its place.
    const auto attached = instance.openGUI();
    AAX_Point size { 0.0f, 0.0f };
    const auto sized = instance.gui() != nullptr ? instance.gui()->QueryViewSize (&size) : kAAXErrNullObject;
    // std::defaultfloat undoes the fixed four-decimal format left on std::cout by
    // reportParameters.
    std::cout << std::defaultfloat << "GUI: attached " << attached << ", view " << size.horz << " x " << size.vert << " (" << sized << ")\n";
    instance.closeGUI();
}
} // namespace

int main (int argc, char** argv)
{
    // A usage error exits with 2, while a load failure exits with 1.
    const auto argument = libraryFromArguments (argc, argv, "orq-aax-host");
    if (! argument)
        return 2;
    const auto& path = *argument;
    AaxPlugInModule module (path);
    if (! module.isLoaded())
    {
        std::cerr << "cannot load " << path << "\n";
        return 1;
    }
    // Missing entry points are reported, but the run goes on with those that are present.
    for (const auto& missing : module.missingEntryPoints())
        std::cerr << path << ": no " << missing << "\n";

    uint64_t sdkVersion = 0;
    module.getSDKVersion (sdkVersion);
    std::cout << "Loaded " << path << ", SDK version 0x" << std::hex << sdkVersion << std::dec << "\n";

    AaxHost host;
    // Nothing here may draw into the stand-in's own view.
    host.setNativeView (kAAXViewContainer_WindowHandle, nullptr);

    std::cout << "Startup: " << module.startup (host.root()) << "\n";
    IACFUnknown* definition = nullptr;
    // The definition is not used here, so its reference is released at once.
    const auto registered = module.registerPlugin (host.root(), &definition);
    std::cout << "Register: " << registered << (definition != nullptr ? ", definition received" : ", no definition") << "\n";
    if (definition != nullptr)
        definition->Release();

    const auto description = host.description();
    reportDescription (description);
    // The run stops before creating an instance unless registration succeeded and described at
    // least one effect with a component.
    if (registered != AAX_SUCCESS || description.effects.empty() || description.effects[0].components.empty())
        return 1;

    const auto& described = description.effects[0];
    {
        AaxHostedInstance instance (host, described, 0, sampleRate);
        std::cout << "Instance (component 0, " << sampleRate << " Hz): attached " << instance.startResult() << "\n";
        if (! instance.isRunning())
            return 1;

        auto& effect = *instance.effect();
        reportParameters (effect);

        std::cout << "Levels of a test signal (blocks of " << blockSize << "):\n";
        std::cout << "  defaults                 " << renderLevels (instance) << "\n";
        // The settings accumulate, so each level line reflects every change above it.
        effect.AssignParameterNormalized ("2", 1.0);   // Hi boost
        effect.AssignParameterNormalized ("5", 1.0);   // Lo boost
        std::cout << "  hi and lo boost set      " << renderLevels (instance) << "\n";
        effect.ApplyParameterNormalized ("8", 0.0);    // Pad, as automation plays it
        std::cout << "  pad automated to -20 dB  " << renderLevels (instance) << "\n";
        effect.AssignParameterNormalized (bypassID, 1.0);
        std::cout << "  bypassed                 " << renderLevels (instance) << "\n";
        // Bypass is cleared again so the chunks saved next describe an effect that is not
        // bypassed.
        effect.AssignParameterNormalized (bypassID, 0.0);

        reportChunks (host, described, effect);
        reportGUI (instance);
    }

    // The count from canUnloadNow is printed as the module's live objects.
    std::cout << "Shutdown: " << module.shutdown() << ", live objects " << module.canUnloadNow() << "\n";
    const auto left = host.finishAndAudit();
    std::cout << "Host objects left: " << (left.empty() ? "none" : quoted (left)) << "\n";
    // The exit code is 0 only when no host objects are left and the module reports zero live
    // objects.
    return left.empty() && module.canUnloadNow() == 0 ? 0 : 1;
}
