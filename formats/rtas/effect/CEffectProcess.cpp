/*
 * Implements an effect instance on top of CDSPProcess. Initialise copies the type's channel
 * counts, category, stem formats and side-chain property, then runs the deriving class's control
 * setup. It then sizes the meter arrays, runs the base initialisation and counts the controls
 * stored in chunks. Bypass goes through an optional master bypass control at index 1, which is
 * excluded from the controls-state chunk. Meters are read through meterCache, which calls back
 * into the process through MeterSource. Settings chunks form a registered list whose first entry
 * is the controls-state chunk. That chunk is measured once and rebuilt from current control values
 * on each fill. On apply or compare, it is read entry by entry under names made from the control
 * ids.
 */
#include "formats/rtas/effect/CEffectProcess.h"

#include "formats/rtas/effect/CEffectGroup.h"
#include "formats/rtas/effect/CEffectType.h"
#include "formats/rtas/process/CPluginControl_Continuous.h"
#include "formats/rtas/process/CPluginControl_Discrete.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/base/LengthPrefixedText.h"

#include <algorithm>
#include <cstring>

namespace rtas
{
namespace
{
constexpr ControlValue kOn = kControlValueMaximum;
constexpr ControlValue kOff = kControlValueMinimum;

// Chunk names fit the 31 characters of the record's name field.
constexpr size_t kMaxChunkNameLength = sizeof (SFicPlugInChunk::name) - 1;

void WriteText (const std::string& text, size_t maxLength, uint8_t* buffer)
{
    // The length written is the smallest of the text's size, the caller's limit and
    // kMaxTextLength. The buffer receives a length byte followed by that many characters, with no
    // terminator.
    const auto length = std::min ({ text.size(), maxLength, size_t (kMaxTextLength) });
    buffer[0] = uint8_t (length);
    std::memcpy (buffer + 1, text.data(), length);
}

// The text a continuous control shows for a value, for comparing values as the user sees them.
std::string ValueText (const CPluginControl& control, ControlValue value)
{
    char text[kMaxTextLength + 1] = {};
    // The buffer is zeroed and one byte longer than the limit passed, so the text read back ends
    // inside it.
    control.GetValueText (text, kMaxTextLength, value);
    return text;
}
} // namespace

std::string ControlEntryName (uint32_t controlId)
{
    std::string name;
    // Reads the id's four bytes from the high byte down, stopping at the first zero byte. Example:
    // bytes 'g','a','i','n' give "gain"; an id whose high byte is zero gives the empty name.
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto character = char (uint8_t (controlId >> shift));
        if (character == 0)
            break;
        name += character;
    }
    return name;
}

CEffectProcess::CEffectProcess()
{
    // The controls-state chunk is registered first, so it is chunks[0]. That is the entry
    // CountChunks and GetChunkIDAt hide when no control is stored in it.
    AddChunk (kControlsStateChunkName, kControlsStateChunkID);
}

CEffectProcess::~CEffectProcess() = default;

//==============================================================================
int32_t CEffectProcess::TypeEventHook (EventRecord*)
{
    return 0;
}

void CEffectProcess::SetUpControls()
{
}

bool CEffectProcess::HandleEventFallback (EventRecord*)
{
    return false;
}

void CEffectProcess::SetSideChainConnected()
{
    sideChainConnected = 1;
}

void CEffectProcess::ClearSideChainConnected()
{
    sideChainConnected = 0;
}

//==============================================================================
int32_t CEffectProcess::Initialise()
{
    // When the process type is not an effect type, the counts, category and stem formats keep
    // their member defaults.
    if (auto* type = dynamic_cast<CEffectType*> (GetProcessType()))
    {
        type->GetNumInputs (0, &inputCount);
        type->GetNumOutputs (0, &outputCount);
        type->GetTypeCategory (&processingCategory);
        SFicPlugInStemFormats formats {};
        type->GetStemFormats (0, &formats);
        std::copy (std::begin (formats.formats), std::end (formats.formats), stemFormats);
        type->GetTypeProperty (CEffectType::kSideChainInputProperty, &sideChainInput);
    }

    // The meter cache is connected before the controls are set up. The meter arrays are sized
    // afterwards, so any meterCount set during SetUpControls is used.
    meterCache.SetProcess (&meterSource);
    SetUpControls();

    if (meterCount > 0)
    {
        meterValues.reset (new int32_t[size_t (meterCount)] {});
        meterClips.reset (new uint8_t[size_t (meterCount)] {});
    }

    const auto result = CDSPProcess::Initialise();
    // This is counted after the base initialisation. Controls whose ids are in the excluded set
    // are not stored in the controls-state chunk.
    chunkControlCount = CountControls() - int32_t (excludedControls.size());
    return result;
}

int32_t CEffectProcess::HandleKeyEvent (EventRecord* event, uint8_t* handled)
{
    // The base handler is asked only when a view exists; the fallback runs when that did not take
    // the key.
    uint8_t taken = 0;
    if (GetView() != nullptr)
        CDSPProcess::HandleKeyEvent (event, &taken);
    if (taken == 0)
        taken = HandleEventFallback (event) ? 1 : 0;
    return AnswerOut (handled, taken);
}

//==============================================================================
int32_t CEffectProcess::SetBypass (int32_t, uint8_t bypassed)
{
    // Without a master bypass control, bypass requests are accepted and ignored.
    if (masterBypassControl == 0)
        return 0;
    return SetControlValueInternal (masterBypassControl, bypassed != 0 ? kOn : kOff);
}

int32_t CEffectProcess::IsBypassed (int32_t, uint8_t* bypassed)
{
    AnswerOut (bypassed, uint8_t (0));
    if (masterBypassControl == 0)
        return 0;

    ControlValue value = kOff;
    const auto result = GetControlValue (masterBypassControl, &value);
    AnswerOut (bypassed, uint8_t (value >= 0 ? 1 : 0));   // on in the upper half of the range
    return result;
}

int32_t CEffectProcess::GetMasterBypassControlIndex (int32_t* index)
{
    return AnswerOut (index, masterBypassControl);
}

bool CEffectProcess::UseMasterBypassControl()
{
    // The index is set to 1 even when the answer is false, so bypass still drives control 1. Its
    // id is excluded from the chunk only when control 1 is a discrete control with a nonzero id.
    masterBypassControl = 1;
    auto* control = dynamic_cast<CPluginControl_Discrete*> (GetControl (1));
    if (control == nullptr || control->GetID() == 0)
        return false;
    excludedControls.insert (control->GetID());
    return true;
}

void CEffectProcess::ExcludeControlFromChunk (uint32_t controlId)
{
    excludedControls.insert (controlId);
}

int32_t CEffectProcess::GetNumInputs (int16_t* count)
{
    return AnswerOut (count, inputCount);
}

int32_t CEffectProcess::GetNumOutputs (int16_t* count)
{
    return AnswerOut (count, outputCount);
}

//==============================================================================
// Meters.  The meter arrays hold meterCount entries; a meter the host names
// beyond them is refused, so no read goes past the arrays.
void CEffectProcess::MeterSource::RefreshMeters (int32_t*, uint8_t*)
{
    process.RefreshMeters();
}

bool CEffectProcess::MeterSource::HasNewMeterValues() const
{
    return process.HasNewMeterValues();
}

void CEffectProcess::MeterSource::ClearNewMeterValues()
{
    process.ClearNewMeterValues();
}

int32_t CEffectProcess::MeterSource::GetMeterTypeCategory() const
{
    return process.processingCategory;
}

int32_t CEffectProcess::GetNumMeters (int32_t* count)
{
    return AnswerOut (count, meterCache.GetMeterCount());
}

int32_t CEffectProcess::GetMeterValue (int32_t meter, int32_t* value)
{
    // A meter index above the cache's count is refused with kErrIndexOutOfList.
    if (! IsMeter (meter) || meter > meterCache.GetMeterCount())
        return kErrIndexOutOfList;
    int32_t read = 0;
    meterCache.ReadMeters (kMeterReader, meterValues.get(), meterClips.get(), meter, &read, false);
    return AnswerOut (value, read);
}

int32_t CEffectProcess::GetMeterOrientation (int32_t meter, EMeterOrientation* orientation)
{
    auto* cached = meterCache.GetMeter (meter);
    if (cached == nullptr)
        return kErrIndexOutOfList;
    return AnswerOut (orientation, cached->orientation);
}

int32_t CEffectProcess::GetNumMetersOfType (EMeterType type, int32_t* count)
{
    return AnswerOut (count, meterCache.CountMetersOfKind (type));
}

int32_t CEffectProcess::GetMeterIndexOfType (EMeterType type, int32_t n, int32_t* index)
{
    return AnswerOut (index, meterCache.FindMeterOfKind (type, n));
}

int32_t CEffectProcess::GetClipIndicator (uint8_t* clipped)
{
    // The clip flag latches: once set, it stays 1 without rereading until ResetMeters clears it. A
    // read happens only when the cache holds at least meterCount meters, because all meterCount
    // entries are read.
    if (clipFlag == 0 && meterCount > 0 && meterCache.GetMeterCount() >= meterCount)
    {
        meterCache.ReadMeters (kMeterReader, meterValues.get(), meterClips.get(), -1, nullptr, false);
        if (std::any_of (meterClips.get(), meterClips.get() + meterCount, [] (uint8_t clip) { return clip != 0; }))
            clipFlag = 1;
    }
    return AnswerOut (clipped, uint8_t (clipFlag != 0 ? 1 : 0));
}

int32_t CEffectProcess::ResetMeters()
{
    if (meterCount > 0 && meterCache.GetMeterCount() >= meterCount)
        meterCache.ReadMeters (kMeterReader, meterValues.get(), meterClips.get(), -1, nullptr, true);
    clipFlag = 0;
    return 0;
}

//==============================================================================
int32_t CEffectProcess::GetBaseName (uint8_t* name)
{
    if (name == nullptr)
        return 0;
    // A length-prefixed text, as every instance's base name is: the instance
    // names on the control surfaces are built from it.
    ClearText (TextBuffer (name, 256));
    // Without a group, the name stays as the empty length-prefixed text.
    auto* group = dynamic_cast<CEffectGroup*> (GetProcessType() != nullptr ? GetProcessType()->GetGroup() : nullptr);
    if (group == nullptr)
        return 0;
    char path[256];
    group->PlugInPath (path);
    // Example: manufacturer M, plug-in P and version 3 give the base name "Plug-Ins/M/P/3".
    AppendCharacters (kMaxTextLength, path, std::strlen (path), TextBuffer (name, 256));
    return 0;
}

int32_t CEffectProcess::GetStringForKey (int32_t key, uint8_t* text)
{
    const KeyedText* found = nullptr;
    for (auto& keyed : keyedTexts)
        if (keyed.key == key)
            found = &keyed;   // the last one stands
    if (found == nullptr)
        return kErrNotInList;
    if (text != nullptr)
        WriteText (found->text, size_t (kMaxTextLength), text);
    return 0;
}

int32_t CEffectProcess::GetStemInfoCount (int32_t* count)
{
    return AnswerOut (count, stemList.GetCount());
}

int32_t CEffectProcess::GetStemInfo (int32_t stem, SFicPlugInStemInfo* info)
{
    // Answers 0 even when the index is outside the list or the record is null, in which case
    // nothing is written.
    stemList.CopyStemInfo (stem, info);
    return 0;
}

//==============================================================================
// Settings chunks.
void CEffectProcess::AddChunk (const char* name, uint32_t chunkId)
{
    chunks.push_back ({ chunkId, name != nullptr ? name : "", kUnmeasuredChunkSize });
    // Any chunk other than the controls-state and MIDI chunks sets hasCustomChunk, which lets
    // MeasureChunk look up registered sizes.
    if (chunkId != kControlsStateChunkID && chunkId != kMIDIChunkID)
        hasCustomChunk = true;
}

const CEffectProcess::RegisteredChunk* CEffectProcess::FindRegisteredChunk (uint32_t chunkId) const
{
    for (auto& chunk : chunks)
        if (chunk.id == chunkId)
            return &chunk;
    return nullptr;
}

int32_t CEffectProcess::CountChunks (int32_t* count)
{
    const auto hidden = chunkControlCount <= 0 ? 1 : 0;   // no control in the controls-state chunk
    // Example: with the controls-state chunk and one custom chunk registered, and no chunk
    // controls, the count is 1.
    return AnswerOut (count, int32_t (chunks.size()) - hidden);
}

int32_t CEffectProcess::GetChunkIDAt (int32_t index, uint32_t* chunkId)
{
    const auto hidden = chunkControlCount <= 0 ? 1 : 0;
    if (index < 1 || index > int32_t (chunks.size()) - hidden)
        return CDSPProcess::GetChunkIDAt (index, chunkId);
    // Index 1 maps to chunks[hidden], so when the controls chunk is hidden, index 1 is chunks[1].
    // Indexes outside the list go to the base class.
    return AnswerOut (chunkId, chunks[size_t (index - 1 + hidden)].id);
}

int32_t CEffectProcess::GetChunkName (uint32_t chunkId, uint8_t* name)
{
    const auto* chunk = FindRegisteredChunk (chunkId);
    if (chunk == nullptr)
        return CDSPProcess::GetChunkName (chunkId, name);
    // Chunk names are cut to the 31 characters of the record's name field.
    if (name != nullptr)
        WriteText (chunk->name, kMaxChunkNameLength, name);
    return 0;
}

int32_t CEffectProcess::MeasureChunk (uint32_t chunkId, int32_t* size)
{
    if (chunkId == kControlsStateChunkID)
    {
        // The entries' names and types never change, so neither does the size.
        if (controlsChunkSize == 0)
        {
            BuildControlsChunk();
            // The size is measured once and cached; every later fill is checked against it.
            controlsChunkSize = controlsState.GetChunkSizeWithHeader();
        }
        return AnswerOut (size, controlsChunkSize);
    }

    // A chunk whose class does not measure it has no size to offer.
    const auto* chunk = hasCustomChunk ? FindRegisteredChunk (chunkId) : nullptr;
    // A registered size below zero falls through to the base class; otherwise the chunk header
    // size is added.
    if (chunk != nullptr && chunk->size >= 0)
        return AnswerOut (size, chunk->size + int32_t (kChunkHeaderSize));
    return CDSPProcess::MeasureChunk (chunkId, size);
}

int32_t CEffectProcess::FillChunk (uint32_t chunkId, SFicPlugInChunk* chunk)
{
    if (chunkId != kControlsStateChunkID)
        return CDSPProcess::FillChunk (chunkId, chunk);
    if (chunk == nullptr)
        return kErrNullArgument;

    // The host made room for what was measured; nothing more is written.
    BuildControlsChunk();
    // A fill before any measure, or a rebuilt chunk whose size differs from the measured one, is
    // refused with kErrChunkSize.
    if (controlsChunkSize == 0 || controlsState.GetChunkSizeWithHeader() != controlsChunkSize)
        return kErrChunkSize;
    return controlsState.WriteChunk (chunk);
}

int32_t CEffectProcess::LoadControlsChunk (SFicPlugInChunk* chunk)
{
    // A record that is not whole loads no entries, so applying it changes
    // nothing and comparing it finds nothing that differs; the host is
    // answered as for any other record.
    if (chunk == nullptr)
        return kErrNullArgument;
    controlsState.LoadChunk (chunk);
    return 0;
}

int32_t CEffectProcess::ApplyChunk (uint32_t chunkId, SFicPlugInChunk* chunk)
{
    // Chunks with any other id are accepted and ignored.
    if (chunkId != kControlsStateChunkID)
        return 0;
    if (const auto result = LoadControlsChunk (chunk); result != 0)
        return result;

    // Every control the chunk can hold gets its stored value; the others
    // (the excluded master bypass) keep theirs.  Values are set at once, not
    // requested through the control surfaces, which would leave them to the
    // host to send back.
    for (int32_t control = 1; control <= CountControls(); ++control)
        if (auto* plugInControl = GetControl (control); plugInControl != nullptr && ! IsExcluded (plugInControl->GetID()))
            RestoreControlFromChunk (control, true);
    return 0;
}

int32_t CEffectProcess::CompareChunk (SFicPlugInChunk* chunk, uint8_t* same)
{
    if (chunk == nullptr)
        return kErrNullArgument;
    // A chunk with any other id always compares as the same.
    if (chunk->chunkId != kControlsStateChunkID)
        return AnswerOut (same, uint8_t (1));

    // The answer is set to "differs" first, so any early return leaves 0.
    AnswerOut (same, uint8_t (0));
    if (const auto result = LoadControlsChunk (chunk); result != 0)
        return result;   // equal to nothing

    // Stops at the first control whose stored value differs. Controls with no entry in the chunk,
    // and excluded controls, count as matching.
    for (int32_t control = 1; control <= CountControls(); ++control)
        if (! MatchesStoredValue (control))
            return 0;
    return AnswerOut (same, uint8_t (1));
}

bool CEffectProcess::MatchesStoredValue (int32_t control)
{
    auto* plugInControl = GetControl (control);
    if (plugInControl == nullptr || IsExcluded (plugInControl->GetID()))
        return true;

    const auto name = ControlEntryName (plugInControl->GetID());
    if (auto* continuous = dynamic_cast<CPluginControl_Continuous*> (plugInControl))
    {
        double stored = 0.0;
        // Continuous values are compared as the text the control shows, so two stored reals that
        // display the same text count as equal.
        return ! controlsState.GetDouble (name, stored)
            || ValueText (*continuous, continuous->RealToValue (stored))
                   == ValueText (*continuous, continuous->RealToValue (continuous->GetCurrentReal()));
    }
    if (auto* discrete = dynamic_cast<CPluginControl_Discrete*> (plugInControl))
    {
        int32_t stored = 0;
        // Discrete values are compared after both are mapped through IntegerToControlValue with
        // the control's own minimum and maximum.
        return ! controlsState.GetLong (name, stored)
            || IntegerToControlValue (stored, discrete->GetMinimum(), discrete->GetMaximum())
                   == IntegerToControlValue (discrete->GetCurrentInteger(), discrete->GetMinimum(),
                                             discrete->GetMaximum());
    }
    return true;
}

int32_t CEffectProcess::RestoreControlFromChunk (int32_t control, bool direct)
{
    auto* plugInControl = GetControl (control);
    if (plugInControl == nullptr)
        return kErrUnexpected;

    const auto name = ControlEntryName (plugInControl->GetID());
    ControlValue value = 0;
    if (auto* continuous = dynamic_cast<CPluginControl_Continuous*> (plugInControl))
    {
        double stored = 0.0;
        // A control with no entry in the loaded chunk keeps its value, and the call answers 0.
        if (! controlsState.GetDouble (name, stored))
            return 0;
        value = continuous->RealToValue (stored);
    }
    else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*> (plugInControl))
    {
        int32_t stored = 0;
        if (! controlsState.GetLong (name, stored))
            return 0;
        value = IntegerToControlValue (stored, discrete->GetMinimum(), discrete->GetMaximum());
    }
    else
        return kErrUnexpected;

    // ApplyChunk passes true and sets the value at once; otherwise the value goes through
    // SetControlValue.
    return direct ? SetControlValueInternal (control, value) : SetControlValue (control, value);
}

void CEffectProcess::BuildControlsChunk()
{
    // The chunk is cleared first so that each build holds only the current values. Entries are
    // added in control index order.
    controlsState.Clear();
    for (int32_t control = 1; control <= CountControls(); ++control)
    {
        auto* plugInControl = GetControl (control);
        if (plugInControl == nullptr || IsExcluded (plugInControl->GetID()))
            continue;
        const auto name = ControlEntryName (plugInControl->GetID());
        if (auto* continuous = dynamic_cast<CPluginControl_Continuous*> (plugInControl))
            controlsState.AddDouble (name, continuous->GetCurrentReal());
        else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*> (plugInControl))
            controlsState.AddLong (name, discrete->GetCurrentInteger());
    }
}

// No view is made when views are disabled; otherwise a dialog view is made from dialogResourceId.
IProcessView* CEffectProcess::CreateView() { return ViewsDisabled() ? nullptr : MakeDialogView (dialogResourceId); }
} // namespace rtas
