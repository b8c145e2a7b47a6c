/*
 * Runs one effect component the way an AAX host would. The constructor creates and attaches the
 * effect-parameters object, then lays out a processing context whose fields point at
 * channel-pointer arrays, the frame count and zeroed blocks for data ports and private data.
 * process refreshes those targets and calls the component's callback on the context. openGUI,
 * attachView and closeGUI manage the GUI object on their own. close undoes the port registrations,
 * the GUI and the effect attachment in that order, and the destructor calls it.
 */
#include "hosts/aax/AaxHostedInstance.h"

#include "formats/aax/AAX_Identifiers.h"

#include <algorithm>
#include <utility>

namespace orq::aaxhost
{
namespace
{
// Largest data port or private data a host makes room for, and most channels.
constexpr int64_t largestFieldBlock = int64_t (1) << 20;
constexpr int mostChannels = 64;

// Rejects zero, negative and oversized requests. The limit 1 << 20 is 1,048,576 bytes, so a
// 2,000,000-byte port gets no block.
bool isSaneSize (int64_t size)
{
    return size > 0 && size <= largestFieldBlock;
}

// A zeroed block of at least size bytes, aligned for any field.
std::unique_ptr<std::max_align_t[]> makeBlock (int64_t size)
{
    // Rounds up to whole max_align_t elements: where that type is 16 bytes, a 20-byte request
    // gives two elements, 32 bytes. The trailing () zero-fills the array.
    const auto count = (size_t (size) + sizeof (std::max_align_t) - 1) / sizeof (std::max_align_t);
    return std::unique_ptr<std::max_align_t[]> (new std::max_align_t[count]());
}

int channelsOf (int32_t stemFormat)
{
    // Negative counts become 0 and anything above 64 is cut to 64, which bounds the pointer arrays
    // that buildContext sizes from these values.
    return std::clamp (int (AAX_StemFormatChannelCount (stemFormat)), 0, mostChannels);
}

// Makes an object through a creation procedure; the reference taken here
// frees it again when the caller's query fails.
template <class Use>
AAX_Result withCreatedObject (AAX_CCreateObjectProc create, Use&& use)
{
    // A missing procedure, or one that returns null, ends with kAAXErrNullObject and use is never
    // called. Otherwise use's result is passed back unchanged.
    IACFUnknown* object = create != nullptr ? create() : nullptr;
    if (object == nullptr)
        return kAAXErrNullObject;

    object->AddRef();
    const auto result = use (*object);
    object->Release();
    return result;
}
} // namespace

AaxHostedInstance::AaxHostedInstance (AaxHost& hostToUse, const DescribedEffect& effect, size_t componentIndex,
                                      double sampleRate)
    : host (hostToUse), state (hostToUse.state()), createGUI (effect.creator (kAAXProcPtr_CreateEffectGUI))
{
    // An out-of-range component leaves started at kAAXErrNullObject, so the instance never runs,
    // though the GUI creator is still kept.
    if (componentIndex >= effect.components.size())
        return;

    const auto& component = effect.components[componentIndex];
    const auto inputFormat = component.property (kAAXProperty_InputStemFormat);
    const auto outputFormat = component.property (kAAXProperty_OutputStemFormat);
    inputs = channelsOf (inputFormat);
    outputs = channelsOf (outputFormat);
    processProc = component.processProc;
    // The sample rate and both stem formats reach the host before the effect is attached.
    host.setProcessingSetup ({ sampleRate, inputFormat, outputFormat });

    started = withCreatedObject (effect.creator (kAAXProcPtr_CreateEffectParameters),
                                 [this] (IACFUnknown& object) { return host.hostEffect (&object); });
    // The context is built only once the effect is attached, because its blocks are filled through
    // effect().
    if (isRunning())
        buildContext (component);
}

AaxHostedInstance::~AaxHostedInstance()
{
    close();
}

void AaxHostedInstance::buildContext (const DescribedComponent& component)
{
    // Every slot starts null, and fields that no list names stay null in the context.
    fields.assign (size_t (component.fieldCount()), nullptr);
    inputPointers.assign (size_t (inputs), nullptr);
    outputPointers.assign (size_t (outputs), nullptr);

    // Out-of-range indices, negative ones included, are ignored and reported as false.
    const auto setField = [this] (AAX_CFieldIndex field, void* pointer) {
        if (field >= 0 && size_t (field) < fields.size())
            fields[size_t (field)] = pointer;
        return field >= 0 && size_t (field) < fields.size();
    };

    // Every audio-input field gets the same channel-pointer array, which process fills for each
    // block.
    for (auto field : component.audioInputs)
        setField (field, inputPointers.data());
    for (auto field : component.audioOutputs)
        setField (field, outputPointers.data());
    for (auto field : component.bufferLengths)
        setField (field, &bufferSize);

    // Blocks of the sizes the component asked for, reset by the effect.
    const auto addBlock = [&] (AAX_CFieldIndex field, int64_t size) -> uint8_t* {
        // A rejected size or field yields null, and a block already made is freed at once. A kept
        // block lives in blocks until the instance is destroyed.
        if (! isSaneSize (size))
            return nullptr;
        auto block = makeBlock (size);
        auto* bytes = reinterpret_cast<uint8_t*> (block.get());
        if (! setField (field, bytes))
            return nullptr;
        blocks.push_back (std::move (block));
        // The effect writes its defaults over the zeroed bytes only after the block is placed and
        // owned.
        effect()->FillFieldDefaults (field, bytes, uint32_t (size));
        return bytes;
    };

    // Packets posted on a port land in the data port of that field.
    for (auto& port : component.dataInPorts)
        if (auto* bytes = addBlock (port.field, port.size))
        {
            state.setPortBuffer (port.field, bytes, port.size);
            // Remembered so that close can take the buffer back out of the shared state.
            portNumbers.push_back (port.field);
        }

    for (auto& data : component.privateData)
        addBlock (data.field, data.size);
}

void AaxHostedInstance::process (const float* const* inputChannels, float* const* outputChannels, int32_t frames)
{
    if (! isRunning() || processProc == nullptr || fields.empty())
        return;

    // Packets go out before the callback so that it sees this block's port data.
    effect()->DispatchParameterPackets();

    for (size_t c = 0; c < inputPointers.size(); ++c)
        inputPointers[c] = inputChannels != nullptr ? const_cast<float*> (inputChannels[c]) : nullptr;
    for (size_t c = 0; c < outputPointers.size(); ++c)
        outputPointers[c] = outputChannels != nullptr ? outputChannels[c] : nullptr;
    bufferSize = frames;

    // The callback receives a begin and end range of context pointers, here holding a single
    // context.
    void* const contexts[] = { fields.data() };
    processProc (contexts, contexts + 1);
}

AAX_Result AaxHostedInstance::openGUI()
{
    // Any GUI already open is torn down first, so at most one is held.
    closeGUI();
    const auto made = withCreatedObject (createGUI, [this] (IACFUnknown& object) {
        void* queried = nullptr;
        const auto result = object.QueryInterface (kAAXIID_EffectGUI, &queried);
        effectGUI = static_cast<AAX_IACFEffectGUI*> (queried);
        // A successful query that yields no interface still counts as failure. The queried
        // reference stays in effectGUI, and closeGUI releases it.
        return effectGUI != nullptr ? result : kACFErrNoInterface;
    });
    // AttachHost runs only when the GUI object was made and queried.
    return made == AAX_SUCCESS ? effectGUI->AttachHost (host.root()) : made;
}

AAX_Result AaxHostedInstance::attachView (IACFUnknown* viewObject)
{
    if (effectGUI == nullptr)
        return kAAXErrNullObject;
    // Recorded so that closeGUI knows to take the view away first.
    viewAttached = viewObject != nullptr;
    return effectGUI->AttachViewContainer (viewObject);
}

void AaxHostedInstance::closeGUI()
{
    if (effectGUI == nullptr)
        return;
    // The order is view, then host, then reference. The pointer is nulled before Release, so gui()
    // never returns the released object.
    if (viewAttached)
        attachView (nullptr);
    effectGUI->DetachHost();
    std::exchange (effectGUI, nullptr)->Release();
}

void AaxHostedInstance::close()
{
    closeGUI();
    // Port buffers leave the shared state before the effect is let go.
    for (auto port : portNumbers)
        state.setPortBuffer (port, nullptr, 0);
    portNumbers.clear();

    if (auto* hosted = effect())
        hosted->DetachHost();
    host.releaseEffect();
    // Marks the instance stopped, so process does nothing afterwards.
    started = kAAXErrNullObject;
}
} // namespace orq::aaxhost
