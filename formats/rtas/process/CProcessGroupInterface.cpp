/*
 * Defines the interface's default answers and the helpers behind them. The operation list expands
 * into one definition per operation that carries a body, and those bodies call the private helpers
 * here. The helpers either write canned answers into host buffers, store values in the
 * library-wide state or in group fields, or pack arguments into a record and pass it to the host
 * through CallHostWithBlock. The "Of"/"Into" wrappers at the end unpack specifier records, or
 * write an operation's pointer result, so that routines reach the ordinary virtual operations.
 */
#include "formats/rtas/process/CProcessGroupInterface.h"

#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/base/HostServiceBlock.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/base/ToolboxHolders.h"

#include <algorithm>
#include <cstring>

namespace rtas
{
namespace
{
// The buffer a host text of at most maxLength characters fits in.
TextBuffer HostText (uint8_t* text, int32_t maxLength)
{
    // The count is clamped to 0..kMaxTextLength and one element is added. For example, maxLength
    // -5 gives a buffer of 1, and anything above kMaxTextLength is capped there.
    return TextBuffer (text, size_t (std::clamp (maxLength, 0, kMaxTextLength)) + 1);
}
} // namespace

CProcessGroupInterface::CProcessGroupInterface()
{
    // The bracket level lives in library-wide state rather than in the group, so constructing any
    // group resets it for the whole library until StoreRoutineBracketLevel changes it.
    TheLibraryState().values.routineBracketLevel = 99;
}

CProcessGroupInterface::~CProcessGroupInterface() noexcept (false) {}

// The interface's answers, from the operation list.
#define ORQ_RTAS_DEFINE_GROUP_OPERATION(slot, result, name, parameters, arguments, ...) \
    result CProcessGroupInterface::name parameters __VA_ARGS__
#define ORQ_RTAS_SKIP_PURE_GROUP_OPERATION(slot, result, name, parameters, arguments)
// Pure entries expand to nothing here; they stay pure in the header, so each derived group must
// define them.
ORQ_RTAS_PROCESS_GROUP_OPERATIONS (ORQ_RTAS_DEFINE_GROUP_OPERATION, ORQ_RTAS_SKIP_PURE_GROUP_OPERATION)
#undef ORQ_RTAS_DEFINE_GROUP_OPERATION
#undef ORQ_RTAS_SKIP_PURE_GROUP_OPERATION

//==============================================================================
bool CProcessGroupInterface::IsSupportedSelector (int32_t selector) noexcept
{
    // Only the low 16 bits count, read as signed. For example, 0x0001FFFA gives -6 and is
    // accepted, while 0x00000005 is accepted only if 5 is below kNumRoutineSelectors.
    const auto low = int16_t (uint16_t (uint32_t (selector) & 0xFFFF));
    return (low >= 0 && low < int16_t (kNumRoutineSelectors)) || (low >= -6 && low <= -1);
}

int32_t CProcessGroupInterface::AnswerManufacturerName (int32_t maxLength, uint8_t* name)
{
    if (name == nullptr)
        return 0;

    static constexpr char other[] = "Other";
    const auto buffer = HostText (name, maxLength);
    // The text is cleared first so nothing from the host's old contents is left after the name;
    // AppendCharacters also receives maxLength as a limit.
    ClearText (buffer);
    AppendCharacters (maxLength, other, sizeof (other) - 1, buffer);
    return 0;
}

int32_t CProcessGroupInterface::AnswerEmptyText (uint8_t* text)
{
    if (text != nullptr)
        ClearText (TextBuffer (text, 1));
    return 0;
}

int32_t CProcessGroupInterface::AnswerNoStemFormats (SFicPlugInStemFormats* formats)
{
    // The error is returned even when formats is null; when formats is present, every slot is
    // marked with -100.
    if (formats != nullptr)
        std::fill (std::begin (formats->formats), std::end (formats->formats), -100);
    return kErrNoStemFormats;
}

int32_t CProcessGroupInterface::AnswerRoutine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second)
{
    // The first output is zeroed up front, so every other case answers 0. For example, which 21
    // with count 3 gives first 1 and second 27, but which 21 with count 0 gives first 0 and leaves
    // second untouched.
    Answer (first, 0);
    if (which == 21 && count > 0)
    {
        Answer (first, 1);
        Answer (second, 27);
    }
    return 0;
}

int32_t CProcessGroupInterface::StoreHostCallback (HostCallbackProc callback)
{
    TheLibraryState().values.hostCallback = callback;
    return 0;
}

int32_t CProcessGroupInterface::StoreRoutineBracketLevel (int32_t level)
{
    TheLibraryState().values.routineBracketLevel = level;
    return 0;
}

int32_t CProcessGroupInterface::StoreTimeCodeInfo (const SFicTimeCodeInfo* info)
{
    StoreTimeCodeWords (info, timeCodeWord1, timeCodeWord2);
    return 0;
}

int32_t CProcessGroupInterface::YieldGroupLock()
{
    // Give up every level the caller holds, let the host run, take them again.
    Lock();
    const int32_t depth = Unlock();
    for (auto last = depth; last > 0;)
        last = Unlock();

    toolbox::YieldToHost();

    for (int32_t i = 0; i < depth; ++i)
        Lock();
    return 0;
}

//==============================================================================
int32_t CProcessGroupInterface::CallHostToAllocateDSP (uintptr_t* dsp, uintptr_t* handle, int32_t a, int32_t b,
                                                      int32_t c, int32_t d)
{
    // Both outputs are zeroed first, so a failing host call leaves 0 in them.
    Answer (dsp, 0);
    Answer (handle, 0);

    hostservice::DSPAllocation record {};
    record.dsp = dsp;
    record.handle = handle;
    record.hostContext = hostContext;

    intptr_t wantsArea = 0;
    // The four values are truncated to 16 bits and sent only when the gestalt query succeeds and
    // reports nonzero; otherwise they stay zero from the value-initialised record and the plain
    // selector is used.
    const bool withArea = dae::FicGestalt (kGestaltHostCallbackFlag, &wantsArea) == 0 && wantsArea != 0;
    if (withArea)
    {
        record.d = int16_t (d);
        record.c = int16_t (c);
        record.b = int16_t (b);
        record.a = int16_t (a);
    }

    int16_t result = 0;
    const auto failure = CallHostWithBlock (withArea ? hostcallback::kAllocateDSPWithArea : hostcallback::kAllocateDSP,
                                            record, true, result);
    // A nonzero failure from the call wins; otherwise the host's 16-bit result is sign-extended.
    return failure != 0 ? failure : int32_t (result);
}

int32_t CProcessGroupInterface::CallHostToReleaseDSP (uintptr_t dsp, uintptr_t handle)
{
    const hostservice::DSPRelease record { dsp, handle, hostContext };
    int16_t result = 0;
    const auto failure = CallHostWithBlock (hostcallback::kReleaseDSP, record, false, result);
    return failure != 0 ? failure : int32_t (result);
}

int32_t CProcessGroupInterface::CallHostWithWords (int16_t selector, uintptr_t dsp, uintptr_t handle, uintptr_t c,
                                                  void* p)
{
    const hostservice::Words record { dsp, handle, c, p };
    int16_t result = 0;
    const auto failure = CallHostWithBlock (selector, record, false, result);
    return failure != 0 ? failure : int32_t (result);
}

int32_t CProcessGroupInterface::CallHostWithFunction (void* function, void* data)
{
    const hostservice::FunctionCall record { function, data };
    int16_t result = 0;
    const auto failure = CallHostWithBlock (hostcallback::kCall15, record, true, result);
    // The result is zero-extended, so a host result of -1 comes back as 65535.
    return failure != 0 ? failure : int32_t (uint16_t (result)); // only the low 16 bits carry it
}

//==============================================================================
int32_t CProcessGroupInterface::InstallHostCallback (HostCallbackProc callback)
{
    SetHostCallback (callback);
    return 0;
}

int32_t CProcessGroupInterface::SetHostContext (void* context)
{
    // The pointer is kept as an integer; both DSP calls copy it into their records.
    hostContext = reinterpret_cast<uintptr_t> (context);
    return 0;
}

int32_t CProcessGroupInterface::GetTDMAutomationElementsInto (uint32_t typeId, int32_t instance, int32_t value,
                                                             SFicTDMAutoElem*** elements)
{
    auto* answer = GetTDMAutomationElements (typeId, instance, value);
    // The operation's pointer is written into *elements, or nowhere when elements is null, and the
    // routine itself answers 0.
    return Answer (elements, answer);
}

int32_t CProcessGroupInterface::GetAutomationPointersInto (uint32_t typeId, int32_t instance, int32_t value,
                                                          void** pointers)
{
    auto* answer = GetAutomationPointers (typeId, instance, value);
    return Answer (pointers, answer);
}

int32_t CProcessGroupInterface::GetControlValueTextOf (const SControlSpecifier* control, int32_t value,
                                                      uint8_t* text, int32_t maxLength)
{
    // The record must not be null, since its fields are read directly.
    return GetControlValueText (control->typeId, control->instance, control->control, value, text, maxLength);
}

int32_t CProcessGroupInterface::GetControlNameOfLengthOf (const SControlSpecifier* control, uint8_t* name,
                                                         int32_t maxLength, uint32_t kind, int16_t* out)
{
    return GetControlNameOfLength (control->typeId, control->instance, control->control, name, maxLength, kind, out);
}

int32_t CProcessGroupInterface::Routine96Of (const SParamSpecifier* param, int16_t* out)
{
    return Routine96 (param->typeId, param->instance, param->a, param->b, param->c, out);
}

int32_t CProcessGroupInterface::Routine97Of (const SParamSpecifier* param, int16_t d, uint8_t* text)
{
    return Routine97 (param->typeId, param->instance, param->a, param->b, param->c, d, text);
}

int32_t CProcessGroupInterface::GetPageEntryOf (const SProcessSpecifier* process, uint32_t kind, int16_t page,
                                               int16_t row, int16_t column)
{
    return GetPageEntry (process->typeId, process->instance, kind, page, row, column);
}

int32_t CProcessGroupInterface::FindTypeForStemsOf (SFicPlugInSpec* spec, int32_t a, const SStemSpecifier* first,
                                                   const SStemSpecifier* second)
{
    // The words are interleaved: both word2 values come first, then both word1 values, each pair
    // in first-then-second order.
    return FindTypeForStems (spec, a, first->word2, second->word2, first->word1, second->word1);
}

int32_t CProcessGroupInterface::GroupHook36Of (const SProcessSpecifier* process, int32_t* out)
{
    return GroupHook36 (process->typeId, process->instance, out);
}

int32_t CProcessGroupInterface::GroupHook37Of (const SProcessSpecifier* process, int32_t a, int32_t b, int32_t c,
                                              int32_t d)
{
    return GroupHook37 (process->typeId, process->instance, a, b, c, d);
}

int32_t CProcessGroupInterface::GroupHook45Of (const SProcessSpecifier* process, int32_t value)
{
    return GroupHook45 (process->typeId, process->instance, value);
}
} // namespace rtas
