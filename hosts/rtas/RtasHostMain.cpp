// orq-rtas-host: loads an RTAS plug-in module as a host does, after the host
// audio engine and toolbox stand-ins, with the module's resource file from
// beside it; opens it through the procedures it registers, fetches the
// routine of every selector and asks the group its group-wide questions.
// When the module offers effect types it also runs a session on its first
// type: two instances, controls, a parameter set through the selectors, the
// settings chunks saved from one and restored into the other; then closes,
// unloads and looks for anything left in the host's libraries.  Answers 0
// when every step did what a host expects.
//
// With --programs (in builds that carry the plug-in's own processor) it also
// renders every factory program through a fresh instance of every type, its
// parameters set through the controls as automation sets them, and compares
// the output with the processor's own; with --snapshot it shows the first
// type's view in a window of its own, writes a picture of it and compares
// it with the processor's own editor.
//
//     orq-rtas-host [--programs] [--snapshot PICTURE.png] MODULE [ENGINE TOOLBOX]

#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/pluginapi/HostObjectService.h"
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/host/RenderRecords.h"
#include "hosts/HostProgramSupport.h"
#include "hosts/NestedSettingsStates.h"
#include "hosts/rtas/HostObjectServiceStandIn.h"
#include "hosts/rtas/PlugInModuleHost.h"
#include "hosts/rtas/RtasSettingsChunkData.h"
#include "hosts/rtas/StandInRecorder.h"

#if ORQ_RTAS_HOST_REFERENCE
 #include "hosts/rtas/ProcessorReference.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
using orq::fourCCText;
using rtas_host::PlugInModuleHost;
using rtas_host::textOf;

// Selectors a host uses here.
enum Selector : uint32_t
{
    drawViewSelector = 0, viewRectSelector = 4, typeNameSelector = 5, setViewPortSelector = 47, typeIdentitySelector = 6, numInputsSelector = 10, manufacturerSelector = 12,
    createSelector = 19, deleteSelector = 20, countTypesSelector = 22, numControlsSelector = 40,
    controlNameSelector = 44, controlValueSelector = 45, setControlValueSelector = 46,
    isBypassedSelector = 51, countChunksSelector = 62, chunkIdSelector = 63, chunkNameSelector = 64,
    measureChunkSelector = 65, fillChunkSelector = 66, applyChunkSelector = 67,
    installCallbackSelector = 14, acceptCategorySelector = 91, setControlValueInternalSelector = 99, compareChunkSelector = 128, bypassIndexSelector = 132,
    numOutputsSelector = 17, setBypassSelector = 39, idleSelector = 3
};
constexpr int32_t effectCategory = 3;
constexpr uint32_t midiChunk = 0x6D696469; // 'midi'
constexpr uint32_t settingsChunk = 0x6A756365; // 'juce', the wrapper's own

struct SavedChunk
{
    uint32_t id = 0;
    std::vector<uint8_t> bytes; // the host's record, header and data
    rtas::SFicPlugInChunk* record() { return reinterpret_cast<rtas::SFicPlugInChunk*> (bytes.data()); }
};

// The host's side of rendering an instance: the render callback and data
// block its adaptor published, and a port table over the host's buffers.
class HostRenderer
{
public:
    using RenderCallback = void (ORQ_STDCALL*) (rtas::RenderPortTable* ports, rtas::RenderCallRecord* call);

    // Finds what the publications since `firstPublication` describe.
    HostRenderer (size_t firstPublication, int channels) : numChannels (channels)
    {
        auto& objects = rtas_host::TheHostObjectService();
        const auto& publications = objects.publications();
        for (size_t i = firstPublication; i < publications.size(); ++i)
        {
            const auto& publication = publications[i];
            const auto kind = objects.liveObjects().find (publication.object);
            if (kind == objects.liveObjects().end())
                continue;
            if (kind->second == int32_t (rtas::HostObjectKind::worker) && publication.words.size() > 1
                && publication.words[0] == 1)
                callback = reinterpret_cast<RenderCallback> (publication.words[1]);
            if (auto* block = objects.attachedBlock (publication.object); block != nullptr && dataBlock == nullptr)
                dataBlock = const_cast<uint8_t*> (block->data());
        }
        table.resize (sizeof (rtas::RenderPortTable) + size_t (2 * channels) * sizeof (void*));
        bufferOf.resize (size_t (2 * channels));
    }

    bool canRender() const noexcept { return callback != nullptr && dataBlock != nullptr; }

    // Renders the inputs into the outputs in host calls of `block` frames.
    void render (const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs, int block)
    {
        auto* ports = reinterpret_cast<rtas::RenderPortTable*> (table.data());
        ports->dataBlock = dataBlock;
        auto** entries = reinterpret_cast<void***> (table.data() + offsetof (rtas::RenderPortTable, firstPort));
        std::vector<float> failure (size_t (block), 0.0f);
        rtas::RenderCallRecord call {};
        call.failureBuffer = failure.data();

        const auto frames = int (inputs[0].size());
        for (int start = 0; start < frames; start += block)
        {
            call.frameCount = std::min (block, frames - start);
            for (int c = 0; c < numChannels; ++c)
            {
                bufferOf[size_t (c)] = const_cast<float*> (inputs[size_t (c)].data() + start);
                bufferOf[size_t (numChannels + c)] = outputs[size_t (c)].data() + start;
            }
            for (size_t k = 0; k < bufferOf.size(); ++k)
                entries[k] = &bufferOf[k];
            callback (ports, &call);
        }
    }

private:
    int numChannels;
    RenderCallback callback = nullptr;
    void* dataBlock = nullptr;
    std::vector<uint8_t> table;
    std::vector<void*> bufferOf;
};

std::vector<int32_t> controlValues (PlugInModuleHost& host, uint32_t type, int32_t instance, int32_t controls)
{
    std::vector<int32_t> values;
    for (int32_t control = 1; control <= controls; ++control)
    {
        int32_t value = 0;
        host.call (controlValueSelector, type, instance, control, &value);
        values.push_back (value);
    }
    return values;
}

std::vector<SavedChunk> saveChunks (PlugInModuleHost& host, uint32_t type, int32_t instance)
{
    std::vector<SavedChunk> chunks;
    int32_t count = 0;
    host.call (countChunksSelector, type, instance, &count);
    for (int32_t index = 1; index <= count; ++index)
    {
        SavedChunk chunk;
        int32_t size = 0;
        uint8_t name[64] {};
        host.call (chunkIdSelector, type, instance, index, &chunk.id);
        host.call (chunkNameSelector, type, instance, chunk.id, name);
        const auto measured = host.call (measureChunkSelector, type, instance, chunk.id, &size);
        if (measured != 0 || size < int32_t (rtas::kChunkHeaderSize))
            throw std::runtime_error ("chunk '" + fourCCText (chunk.id) + "' measures " + std::to_string (size));
        chunk.bytes.assign (size_t (size), 0);
        chunk.record()->size = size;
        const auto filled = host.call (fillChunkSelector, type, instance, chunk.id, chunk.record());
        std::printf ("chunk '%s' \"%s\": %d bytes, fill %d\n", fourCCText (chunk.id).c_str(),
                     textOf (name).c_str(), size, filled);
        if (filled != 0)
            throw std::runtime_error ("chunk '" + fourCCText (chunk.id) + "' not filled");
        chunks.push_back (std::move (chunk));
    }
    return chunks;
}

// The wrapper's settings chunk with processor states that nest deeper than
// the plug-in takes, applied on a thread with a small stack: the refused
// ones answered as the chunk-size error.  True when every case went so, or
// the module has no such chunk.
bool reportNestedStates (PlugInModuleHost& host, uint32_t type, int32_t instance, const std::vector<SavedChunk>& chunks,
                         int32_t controls)
{
    const auto found = std::find_if (chunks.begin(), chunks.end(), [] (const SavedChunk& c) { return c.id == settingsChunk; });
    if (found == chunks.end())
        return true;

    const auto header = found->bytes.begin() + long (rtas::kChunkHeaderSize);
    const rtas_host::RtasSettingsChunkData saved ({ header, found->bytes.end() });
    const auto results = orq::hostprogram::restoreNestedStates (
        saved.state, int32_t (0), int32_t (rtas::kErrChunkSize),
        [&] (const std::vector<uint8_t>& state)
        {
            SavedChunk nested { found->id, { found->bytes.begin(), header } };
            const auto data = saved.around (state);
            nested.bytes.insert (nested.bytes.end(), data.begin(), data.end());
            nested.record()->size = int32_t (nested.bytes.size());
            return host.call (applyChunkSelector, type, instance, nested.id, nested.record());
        },
        [&] { return controlValues (host, type, instance, controls); });
    std::printf ("chunk '%s': %s\n", fourCCText (settingsChunk).c_str(), orq::hostprogram::describeNestingResults (results).c_str());
    return orq::hostprogram::nestingFailures (results).empty();
}

// The instance session on the first effect type; true when it went as a
// host expects.
bool RunSession (PlugInModuleHost& host)
{
    uint32_t maker = 0, product = 0, type = 0;
    host.call (typeIdentitySelector, int32_t (1), &maker, &product, &type);

    int32_t first = 0, second = 0;
    const auto publicationsBefore = rtas_host::TheHostObjectService().publications().size();
    const auto created = host.call (createSelector, type, &first);
    std::printf ("create: %d, instance %d of '%s'\n", created, first, fourCCText (type).c_str());
    if (created != 0)
        return false;

    int16_t controls = 0;
    int32_t bypassIndex = 0;
    host.call (numControlsSelector, type, first, &controls);
    host.call (bypassIndexSelector, type, first, &bypassIndex);
    char name[40] {};
    host.call (controlNameSelector, type, first, int32_t (2), reinterpret_cast<uint8_t*> (name));
    std::printf ("controls: %d, master bypass %d, control 2 \"%s\"\n", controls, bypassIndex, name);

    // A parameter asked for through the host's control surfaces (the value
    // goes out to them as a token), then set as the host's automation sets
    // it; and the bypass.
    const int32_t parameterControl = 4;
    const auto tokensBefore = host.engine()->dispatchedTokens().size();
    host.call (setControlValueSelector, type, first, parameterControl, int32_t (0x40000000));
    const auto tokensSent = host.engine()->dispatchedTokens().size() - tokensBefore;
    const int32_t setResult = host.call (setControlValueInternalSelector, type, first, parameterControl,
                                         int32_t (0x40000000));
    const int32_t bypassResult = host.call (setBypassSelector, type, first, int32_t (0), uint32_t (1));
    int32_t value = 0;
    uint8_t bypassed = 0;
    host.call (controlValueSelector, type, first, parameterControl, &value);
    host.call (isBypassedSelector, type, first, int32_t (0), &bypassed);
    std::printf ("set control %d: %zu tokens to the surfaces, set %d, reads %d; bypass: %d, bypassed %d\n",
                 parameterControl, tokensSent, setResult, value, bypassResult, bypassed);

    // A test signal rendered through the instance's render callback, with
    // the bypass on and then off again.
    using namespace orq::hostprogram;
    const auto signal = stereoTestSignal (testSignalFrames, testSampleRate);
    auto bypassedOut = signal, processedOut = signal;
    HostRenderer renderer (publicationsBefore, 2);
    bool passedThrough = false;
    if (renderer.canRender())
    {
        renderer.render (signal, bypassedOut, testBlockSize);
        passedThrough = bypassedOut == signal;
        host.call (setBypassSelector, type, first, int32_t (0), uint32_t (0));
        renderer.render (signal, processedOut, testBlockSize);
        host.call (setBypassSelector, type, first, int32_t (0), uint32_t (1));
    }
    std::printf ("render: %s; bypassed %s; in %.1f dB, out %.1f dB\n", renderer.canRender() ? "callback found" : "no callback",
                 passedThrough ? "passes through" : "changes the audio", orq::hostprogram::rmsDb (signal[0]),
                 orq::hostprogram::rmsDb (processedOut[0]));

    // The view: its size, the host's port (the toolbox stand-in's, with no
    // window of this program behind it), a drawing, and the port taken away.
    rtas::Rect viewRect {};
    const auto rectResult = host.call (viewRectSelector, type, first, &viewRect);
    auto* port = host.toolbox().graphics.newPort ({ 0, 0 });
    const auto portResult = host.call (setViewPortSelector, type, first, port);
    const auto drawResult = host.call (drawViewSelector, type, first, &viewRect);
    const auto closeResult = host.call (setViewPortSelector, type, first, static_cast<rtas::OpaqueGrafPtr*> (nullptr));
    std::printf ("view: %d x %d (%d), port %d, drawn %d, port taken away %d\n", viewRect.right - viewRect.left,
                 viewRect.bottom - viewRect.top, rectResult, portResult, drawResult, closeResult);
    const bool viewShown = rectResult == 0 && portResult == 0 && drawResult == 0 && closeResult == 0
                        && viewRect.right == 300 && viewRect.bottom == 525;

    auto chunks = saveChunks (host, type, first);

    host.call (createSelector, type, &second);
    int restored = 0, equal = 0;
    for (auto& chunk : chunks)
    {
        const auto applied = host.call (applyChunkSelector, type, second, chunk.id, chunk.record());
        std::printf ("apply '%s': %d\n", fourCCText (chunk.id).c_str(), applied);
        // Without a MIDI connection the instance keeps the MIDI node it has.
        restored += applied == 0 || (chunk.id == midiChunk && applied == rtas::kErrNoMIDIInstanceID) ? 1 : 0;
    }
    for (auto& chunk : chunks)
    {
        uint8_t same = 0;
        if (host.call (compareChunkSelector, type, second, chunk.record(), &same) == 0 && same == 1)
            ++equal;
    }
    const auto savedValues = controlValues (host, type, first, controls);
    const auto restoredValues = controlValues (host, type, second, controls);
    int sameValues = 0;
    for (size_t i = 0; i < savedValues.size(); ++i)
        sameValues += savedValues[i] == restoredValues[i] ? 1 : 0;
    std::printf ("restored into instance %d: %d of %zu chunks applied, %d equal, %d of %d control values equal\n",
                 second, restored, chunks.size(), equal, sameValues, controls);
    const bool nestedRefused = reportNestedStates (host, type, second, chunks, controls);

    const auto deletedFirst = host.call (deleteSelector, type, first);
    const auto deletedSecond = host.call (deleteSelector, type, second);
    std::printf ("delete: %d, %d\n", deletedFirst, deletedSecond);

    return viewShown && renderer.canRender() && passedThrough && processedOut != signal && setResult == 0 && bypassResult == 0 && value == 0x40000000 && bypassed == 1 && ! chunks.empty()
        && restored == int (chunks.size()) && equal == int (chunks.size()) && sameValues == controls && nestedRefused
        && deletedFirst == 0 && deletedSecond == 0;
}

#if ORQ_RTAS_HOST_REFERENCE
constexpr double referenceSampleRate = orq::hostprogram::testSampleRate;
constexpr int32_t firstParameterControl = 2; // after the master bypass

// Sets every parameter control of an instance to the reference's value.
bool SetControlsAsTheReference (PlugInModuleHost& host, uint32_t type, int32_t instance,
                                const rtas_host::ProcessorReference& reference)
{
    const auto values = reference.controlValues();
    bool set = true;
    for (size_t i = 0; i < values.size(); ++i)
        set &= host.call (setControlValueInternalSelector, type, instance, int32_t (firstParameterControl + int32_t (i)),
                          values[i])
               == 0;
    return set;
}

// Every factory program through a fresh instance of each type in host blocks
// of 32, 512 and 2048 frames (more than a module prepares for), with the
// analog stage off, against a fresh processor of the plug-in's own given the
// same program; true when every output was equal sample for sample.
bool ComparePrograms (PlugInModuleHost& host, int16_t types)
{
    const auto stereo = orq::hostprogram::stereoTestSignal (4096, referenceSampleRate);

    bool allEqual = true;
    for (int32_t index = 1; index <= types; ++index)
    {
        uint32_t maker = 0, product = 0, type = 0;
        int16_t inputs = 0;
        host.call (typeIdentitySelector, index, &maker, &product, &type);
        host.call (numInputsSelector, type, int32_t (-1), &inputs);
        if (inputs < 1 || inputs > 2)
            return false;
        const std::vector<std::vector<float>> signal (stereo.begin(), stereo.begin() + inputs);

        for (const int block : { 32, 512, 2048 })
        {
            int programs = 0, equal = 0;
            for (int program = 0; program == 0 || program < programs; ++program)
            {
                rtas_host::ProcessorReference reference (inputs, referenceSampleRate, block);
                programs = reference.numPrograms();
                reference.selectProgram (program, false);

                int32_t instance = 0;
                const auto publicationsBefore = rtas_host::TheHostObjectService().publications().size();
                if (host.call (createSelector, type, &instance) != 0)
                    return false;
                const bool set = SetControlsAsTheReference (host, type, instance, reference);

                HostRenderer renderer (publicationsBefore, inputs);
                auto rendered = signal;
                if (renderer.canRender())
                    renderer.render (signal, rendered, block);
                equal += set && renderer.canRender() && rendered == reference.render (signal, block) ? 1 : 0;
                host.call (deleteSelector, type, instance);
            }
            std::printf ("programs on '%s' in blocks of %d: %d of %d equal to the processor's own output\n",
                         fourCCText (type).c_str(), block, equal, programs);
            allEqual = allEqual && programs > 0 && equal == programs;
        }
    }
    return allEqual;
}

// The first type's view in a window of the host's own, on a program other
// than the first: its picture written to `path` and compared with the
// processor's own editor on that program.  True when they look alike (every
// pixel channel within 1).
bool SnapshotView (PlugInModuleHost& host, const std::string& path)
{
    constexpr int program = 3;
    uint32_t maker = 0, product = 0, type = 0;
    int16_t inputs = 0;
    host.call (typeIdentitySelector, int32_t (1), &maker, &product, &type);
    host.call (numInputsSelector, type, int32_t (-1), &inputs);
    rtas_host::ProcessorReference reference (std::max<int> (1, inputs), referenceSampleRate, 512);
    reference.selectProgram (program, false);

    int32_t instance = 0;
    if (host.call (createSelector, type, &instance) != 0)
        return false;
    const bool set = SetControlsAsTheReference (host, type, instance, reference);

    rtas::Rect viewRect {};
    host.call (viewRectSelector, type, instance, &viewRect);
    const int width = viewRect.right - viewRect.left, height = viewRect.bottom - viewRect.top;
    rtas_host::HostViewWindow window (width + 100, height + 75);
    auto* port = host.toolbox().graphics.newPort ({ 0, 0 });
    host.toolbox().graphics.portState (port)->nativeWindow = window.nativeHandle();
    const auto shown = host.call (setViewPortSelector, type, instance, port);

    // The host's idle time: the view's messages, its refresh and drawing.
    auto idle = [&] (int times) {
        for (int i = 0; i < times; ++i)
        {
            rtas::EventRecord event {};
            window.dispatchWindowMessages();
            host.call (idleSelector, type, instance, &event);
            host.call (drawViewSelector, type, instance, &viewRect);
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    };
    idle (30);
    const auto picture = window.capture (width, height);
    const bool written = rtas_host::writePng (picture, path);
    const auto differing = rtas_host::countDifferingPixels (picture, reference.editorPicture(), 1);

    const auto hidden = host.call (setViewPortSelector, type, instance, static_cast<rtas::OpaqueGrafPtr*> (nullptr));
    idle (2);
    const auto deleted = host.call (deleteSelector, type, instance);
    std::printf ("view snapshot: %d x %d in a window of the host, %s %s; %d pixels differ from the editor's own on program %d\n",
                 picture.width, picture.height, written ? "written to" : "not written to", path.c_str(), differing, program);
    return set && shown == 0 && written && differing == 0 && hidden == 0 && deleted == 0;
}
#endif

// Whatever the module left in the host's libraries.
std::vector<std::string> Leftovers (PlugInModuleHost& host)
{
    auto lines = host.engine() != nullptr ? host.engine()->leftovers() : std::vector<std::string>();
    auto count = [&lines] (size_t n, const char* what) {
        if (n > 0)
            lines.push_back (std::to_string (n) + " " + what);
    };
    count (host.toolbox().liveBlockCount(), "memory blocks");
    count (host.toolbox().livePointerBlockCount(), "pointer blocks");
    count (host.toolbox().liveRegionCount(), "regions");
    count (host.toolbox().liveResourceCount(), "resources");
    count (host.toolbox().isResourceFileOpen (host.resourceFilePath()) ? 1 : 0, "open resource files");
    count (rtas_host::TheHostObjectService().liveObjects().size(), "plug-in objects");
    return lines;
}

// A module's full path as the system names a loaded module, from any path a
// user types: the module asks for its resource file by that name.
std::string FullPath (const std::string& path)
{
    std::error_code error;
    const auto full = std::filesystem::absolute (std::filesystem::u8path (path), error);
    return error ? path : full.lexically_normal().u8string();
}

struct Options
{
    bool programs = false;
    std::string snapshot; // where the view's picture goes; empty: none taken
};

int Run (const std::string& modulePath, const rtas_host::HostLibraryFiles& files, const Options& options)
{
    PlugInModuleHost host (files);
    const bool resourceFile = host.addResourceFileFromDisk (modulePath + ".rsr");
    std::printf ("resource file: %s\n", resourceFile ? "read" : "missing or damaged");

    if (! host.loadModule (modulePath))
    {
        std::printf ("cannot load %s\n", modulePath.c_str());
        return 1;
    }
    if (! host.hasRegisteredProcedures())
    {
        std::printf ("the module registered no open and close procedures\n");
        return 1;
    }

    const auto opened = host.open();
    std::printf ("open: %d, resource file %s\n", opened,
                 host.toolbox().isResourceFileOpen (host.resourceFilePath()) ? "open" : "not open");
    if (opened != 0)
        return 1;

    int routines = 0;
    for (uint32_t selector = 0; selector <= rtas::kNumRoutineSelectors; ++selector)
    {
        rtas::PlugInRoutine routine = nullptr;
        if (host.routineDescriptor (selector, &routine) == 0 && routine != nullptr)
            ++routines;
    }
    std::printf ("routines: %d among selectors 0 to %u\n", routines, rtas::kNumRoutineSelectors);

    uint8_t name[32] {};
    const auto nameResult = host.call (manufacturerSelector, int32_t (31), name);
    std::printf ("manufacturer: %d \"%s\"\n", nameResult, textOf (name).c_str());

    // The host's object service for the instances' adaptors; the host's
    // copy of their data blocks is what the render callback reads, and each
    // render call names its own frame count.
    rtas_host::TheHostObjectService().reset();
    rtas_host::TheHostObjectService().setAttachesDataBlocks (true);
    host.call (installCallbackSelector, &rtas_host::HostObjectServiceStandIn::hostCallback);
    host.engine()->setGestalt (rtas::kGestaltTypePropertyStands, 0, 1);

    host.call (acceptCategorySelector, effectCategory);
    int16_t types = 0;
    const auto typesResult = host.call (countTypesSelector, &types);
    std::printf ("process types: %d (%d)\n", int (types), typesResult);

    for (int32_t index = 1; index <= types; ++index)
    {
        uint32_t maker = 0, product = 0, type = 0;
        uint8_t typeName[32] {};
        int16_t inputs = 0, outputs = 0;
        const auto identity = host.call (typeIdentitySelector, index, &maker, &product, &type);
        host.call (typeNameSelector, type, int32_t (31), typeName);
        host.call (numInputsSelector, type, int32_t (-1), &inputs);
        host.call (numOutputsSelector, type, int32_t (-1), &outputs);
        std::printf ("type %d: %d, maker '%s', product '%s', type '%s', \"%s\", %d in / %d out\n", index, identity,
                     fourCCText (maker).c_str(), fourCCText (product).c_str(), fourCCText (type).c_str(),
                     textOf (typeName).c_str(), inputs, outputs);
    }

    bool session = types == 0 || RunSession (host);
   #if ORQ_RTAS_HOST_REFERENCE
    if (types > 0 && (options.programs || ! options.snapshot.empty()))
    {
        const rtas_host::ReferenceFramework framework;
        if (options.programs)
            session = ComparePrograms (host, types) && session;
        if (! options.snapshot.empty())
            session = SnapshotView (host, options.snapshot) && session;
    }
   #endif

    const auto closed = host.close();
    const bool resourceClosed = ! host.toolbox().isResourceFileOpen (host.resourceFilePath());
    std::printf ("close: %d, resource file %s\n", closed, resourceClosed ? "closed" : "still open");

    host.unloadModule();
    const auto leftovers = Leftovers (host);
    std::printf ("left in the host:%s\n", leftovers.empty() ? " nothing" : "");
    for (const auto& line : leftovers)
        std::printf ("  %s\n", line.c_str());

    return session && closed == 0 && resourceClosed && routines == 165 && leftovers.empty() ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    std::vector<std::string> arguments (argv + 1, argv + argc);
    while (! arguments.empty() && arguments.front().rfind ("--", 0) == 0)
    {
        if (arguments.front() == "--programs")
            options.programs = true;
        else if (arguments.front() == "--snapshot" && arguments.size() > 1 && ! arguments[1].empty())
        {
            options.snapshot = arguments[1];
            arguments.erase (arguments.begin());
        }
        else
            break;
        arguments.erase (arguments.begin());
    }
   #if ! ORQ_RTAS_HOST_REFERENCE
    if (options.programs || ! options.snapshot.empty())
    {
        std::fprintf (stderr, "%s: built without the plug-in's processor: no --programs or --snapshot\n", argv[0]);
        return 2;
    }
   #endif
    if (arguments.size() != 1 && arguments.size() != 3)
    {
        std::fprintf (stderr, "usage: %s [--programs] [--snapshot PICTURE.png] MODULE [ENGINE TOOLBOX]\n", argv[0]);
        return 2;
    }

    rtas_host::HostLibraryFiles files { ORQ_RTAS_HOST_DAE, ORQ_RTAS_HOST_DIGIEXT };
    if (arguments.size() == 3)
        files = { arguments[1], arguments[2] };

    try
    {
        return Run (FullPath (arguments[0]), files, options);
    }
    catch (const std::exception& error)
    {
        std::fprintf (stderr, "%s\n", error.what());
        return 1;
    }
}
