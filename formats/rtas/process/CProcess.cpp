/*
 * Holds the state of one plug-in instance: its controls, its optional view, its plug-in spec, and
 * per-control arrays used with the engine's control surfaces. The constructor and
 * FillPlugInSpecIdentity read the sample rate, the time code and the type identity from the
 * library state's plug-in group, and throw when there is none. Initialise creates the view unless
 * views are disabled, then, when an engine object exists, reserves names and listeners one step at
 * a time; Teardown releases them in reverse order and deletes the view. The control operations
 * look up controls by index, answer through out-pointers, and route value changes through the
 * control surfaces when the control has entries there.
 */
#include "formats/rtas/process/CProcess.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CPluginControl.h"
#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/process/CProcessType.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/process/ProcessModelState.h"
#include "formats/rtas/base/RoutineBoundary.h"
#include "formats/rtas/base/ThrowFunctions.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace rtas
{
namespace
{
// kNoKey marks the absence of a control key. The two tokens tag a requested change and a reported
// current value when they are dispatched.
constexpr uint32_t kNoKey = orq::fourCC ("NONE");
constexpr uint32_t kSetValueToken = orq::fourCC ("SETV");
constexpr uint32_t kCurrentValueToken = orq::fourCC ("CURV");

// A value text of the host: 255 characters at most.
constexpr int32_t kMaxValueTextLength = 255;

// The engine-side steps of Initialise and Teardown run only when this holds.
bool HasEngineObject() { return TheProcessModelState().daeObject != nullptr; }

int32_t SaturatingAdd (int32_t value, int32_t delta)
{
    // The sum is formed in 64 bits and clamped, so INT32_MAX + 1 stays INT32_MAX instead of
    // wrapping.
    const auto sum = int64_t (value) + int64_t (delta);
    return int32_t (std::clamp<int64_t> (sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

CProcess::CProcess()
{
    auto* group = TheLibraryState().values.plugInGroupInstance;
    if (group == nullptr)
        throw CDAEError (kErrNoPlugInGroup);
    sampleRate = group->GetSampleRate();
    timeCodeWord1 = group->GetTimeCodeWord1();
    timeCodeWord2 = group->GetTimeCodeWord2();
}

SFicPlugInSpec CProcess::FillPlugInSpecIdentity()
{
    constexpr int32_t kCategoryWithStems = 3;
    constexpr int32_t kLayoutInCategory = -3;

    auto* group = TheLibraryState().values.plugInGroupInstance;
    if (group == nullptr)
        throw CDAEError (kErrNoPlugInGroup);
    // The group writes this instance's type identity straight into plugInSpec; only the returned
    // copy receives any further completion.
    group->GetTypeIdentity (typeIndex, &plugInSpec.manufacturerId, &plugInSpec.productId, &plugInSpec.typeId);

    auto completed = plugInSpec;
    // Only types of this category are looked up further. kErrNoMatchingType is tolerated, and the
    // copy is returned as it stands.
    if (processType != nullptr && processType->GetTypeCategoryValue() == kCategoryWithStems)
    {
        const auto result = group->FindTypeForSpec (&completed, kLayoutInCategory, kCategoryWithStems);
        if (result != 0 && result != kErrNoMatchingType)
            throw CDAEError (result);
    }
    return completed;
}

CProcess::~CProcess()
{
    delete std::exchange (view, nullptr);
}

void CProcess::AddControl (CPluginControl* control) { controls.Add (control); }

CPluginControl* CProcess::GetControl (int32_t index) const
{
    // An index that is out of range yields null, which the queries below treat as no such control.
    return controls.Contains (index) ? &controls.Get (index) : nullptr;
}

int16_t CProcess::GetNumInputsOrThrow()
{
    int16_t count = 0;
    if (const auto result = GetNumInputs (&count); result != 0)
        throw CDAEError (result);
    return count;
}

int16_t CProcess::GetNumOutputsOrThrow()
{
    int16_t count = 0;
    if (const auto result = GetNumOutputs (&count); result != 0)
        throw CDAEError (result);
    return count;
}

// The default answers, from the operation list.
#define ORQ_RTAS_PROCESS_IGNORE(...)
#define ORQ_RTAS_PROCESS_DEFINE(slot, result, name, parameters, arguments, ...) \
    result CProcess::name parameters __VA_ARGS__
// The list's entries with a default body become definitions here; entries of the other two kinds
// expand to nothing.
ORQ_RTAS_PROCESS_OPERATIONS (ORQ_RTAS_PROCESS_DEFINE, ORQ_RTAS_PROCESS_IGNORE, ORQ_RTAS_PROCESS_IGNORE)
ORQ_RTAS_PROCESS_LATE_OPERATIONS (ORQ_RTAS_PROCESS_DEFINE, ORQ_RTAS_PROCESS_IGNORE, ORQ_RTAS_PROCESS_IGNORE)
#undef ORQ_RTAS_PROCESS_DEFINE
#undef ORQ_RTAS_PROCESS_IGNORE

int32_t CProcess::StoreTimeCodeInfo (const SFicTimeCodeInfo* info)
{
    StoreTimeCodeWords (info, timeCodeWord1, timeCodeWord2);
    return 0;
}

//==============================================================================
int32_t CProcess::Initialise()
{
    // A view that fails to initialise is deleted before the error is rethrown, so Teardown never
    // sees a half-built view.
    if (! ViewsDisabled())
    {
        view = CreateView();
        if (view == nullptr)
            throw CDAEError (kErrNullPointer);
        try
        {
            view->Initialize();
        }
        catch (...)
        {
            delete std::exchange (view, nullptr);
            throw;
        }
    }

    if (HasEngineObject())
    {
        RoutineScopeGuard guard (RoutineGuardWord);
        AllocateControlSurfaceArrays();
        // One step at a time: a refusal ends the set-up before the next step
        // reserves anything, so Teardown frees exactly what was reserved.
        ThrowIfLongError (ReserveInstanceName (0));
        ThrowIfLongError (ReserveControlNames());
        ThrowIfLongError (RegisterControlListeners());
    }
    return 0;
}

int32_t CProcess::Teardown()
{
    if (HasEngineObject())
    {
        RoutineScopeGuard guard (RoutineGuardWord);
        // The reverse of the order in Initialise: listeners, control names, the instance name,
        // then the arrays.
        DeleteControlListeners();
        FreeControlNames();
        FreeInstanceName();
        FreeControlSurfaceArrays();
    }
    // The view is deleted even without an engine object, since Initialise creates it regardless of
    // the engine.
    delete std::exchange (view, nullptr);
    return 0;
}

void CProcess::AllocateControlSurfaceArrays()
{
    int16_t count = 0;
    GetNumControls (&count);
    // The arrays get one entry more than the control count, so a control index up to the count
    // addresses them directly. Four controls give entries 0 to 4, and a negative count still gives
    // one entry.
    const auto entries = size_t (std::max<int16_t> (count, 0)) + 1;
    controlNameIds.assign (entries, 0);
    valueListeners.assign (entries, nullptr);
    queryListeners.assign (entries, nullptr);
    highlightListeners.assign (entries, nullptr);
    touchCounts.assign (entries, 0);
    taskValues.assign (entries, SDSTaskValue {});
}

void CProcess::FreeControlSurfaceArrays()
{
    controlNameIds = {};
    valueListeners = {};
    queryListeners = {};
    highlightListeners = {};
    touchCounts = {};
    taskValues = {};
}

IProcessView* CProcess::CreateView()
{
    if (ViewsDisabled())
        return nullptr;
    // Views come from the factory seam. With no factory set there is no view, and Initialise then
    // throws kErrNullPointer.
    auto factory = TheProcessModelSeams().makeDefaultView;
    return factory != nullptr ? factory (*this) : nullptr;
}

//==============================================================================
int32_t CProcess::DrawView (Rect* area)
{
    if (view != nullptr)
        view->Update (area);
    return 0;
}

int32_t CProcess::ClickView (EventRecord* event)
{
    if (view != nullptr)
        view->DispatchClick (event);
    return 0;
}

int32_t CProcess::HandleKeyEvent (EventRecord* event, uint8_t* handled)
{
    if (view != nullptr)
        view->DispatchKey (event, handled);
    else
        AnswerOut (handled, 0);
    return 0;
}

int32_t CProcess::GetViewRect (Rect* area)
{
    if (view != nullptr && area != nullptr)
        view->GetBounds (area);
    return 0;
}

int32_t CProcess::SetViewPort (OpaqueGrafPtr* port)
{
    if (view == nullptr)
        return 0;

    view->SetPort (port);
    // Each control whose key has a bound view is tied to this instance and its index, or untied
    // with index 0 when the port is null.
    for (int32_t index = 1; index <= CountControls(); ++index)
    {
        uint32_t key = kNoKey;
        GetControlKey (index, &key);
        auto* bound = view->FindViewByKey (key);
        if (key != kNoKey && bound != nullptr)
            bound->BindToProcess (port != nullptr ? this : nullptr, port != nullptr ? index : 0, true);
    }
    return 0;
}

int32_t CProcess::SetViewOrigin (Point origin)
{
    // With views disabled the answer is 1, unlike the 0 of the other view calls.
    if (ViewsDisabled())
        return 1;
    if (view == nullptr)
        return 0;

    Rect bounds {};
    view->GetBounds (&bounds);
    // The view moves from its current top-left corner to the origin: bounds at (10, 20) with
    // origin (30, 25) shift by (20, 5).
    view->OffsetInvalidating (int16_t (origin.h - bounds.left), int16_t (origin.v - bounds.top));
    return 0;
}

int32_t CProcess::ActivateView()
{
    if (view != nullptr)
        view->Activate();
    return 0;
}

int32_t CProcess::DeactivateView()
{
    if (view != nullptr)
        view->Deactivate();
    return 0;
}

int32_t CProcess::GetControlKey (int32_t control, uint32_t* key)
{
    // The key starts as kNoKey, so every failure path leaves it set.
    AnswerOut (key, kNoKey);
    if (auto* found = GetControl (control))
        return AnswerOut (key, found->GetID());

    if (ViewsDisabled() || view == nullptr)
        return kErrNoView;

    // Indices that have no control are looked up among the view's process-control children by
    // their control index.
    for (int32_t i = 0; i < view->CountChildren(); ++i)
        if (auto* child = view->GetChild (i); child != nullptr && child->IsProcessControl()
                                               && child->GetControlIndex() == control)
            return AnswerOut (key, child->GetKey());
    return kErrNoView;
}

IControlBinding* CProcess::FindControlView (int32_t control)
{
    if (ViewsDisabled() || view == nullptr)
        return nullptr;
    uint32_t key = kNoKey;
    if (GetControlKey (control, &key) != 0)
        return nullptr;
    return view->FindViewByKey (key);
}

int32_t CProcess::GetControlAtPoint (Point where, int32_t* control)
{
    AnswerOut (control, 0);
    if (ViewsDisabled() || view == nullptr)
        return 0;

    auto* found = view->FindSubviewAt (where);
    // A disabled subview passes the point on to its nearest enabled ancestor; if none is found,
    // the answer stays 0.
    while (found != nullptr && ! found->IsEnabled())
        found = found->GetParentBinding();
    if (found != nullptr)
        AnswerOut (control, found->GetControlIndex());
    return 0;
}

int32_t CProcess::RedrawControl (int32_t control, int32_t)
{
    if (view != nullptr && IsControlIndex (control))
        if (auto* bound = view->FindViewByKey (GetControl (control)->GetID()))
            bound->UpdateEditors();
    return 0;
}

int32_t CProcess::HighlightControl (int32_t control, int16_t flag, int16_t colour, int16_t detail,
                                    const uint8_t* text)
{
    if (auto* bound = FindControlView (control))
    {
        // Only the low byte of the flag decides: 0x100 counts as off.
        bound->SetControlHighlighted ((flag & 0xFF) != 0);
        bound->SetControlHighlight (colour, detail, text);
    }
    return 0;
}

int32_t CProcess::GetControlHighlight (int32_t control, int16_t* highlighted, int16_t* colour)
{
    AnswerOut (highlighted, 0);
    AnswerOut (colour, 0);
    if (auto* bound = FindControlView (control))
    {
        int16_t shown = 0, detail = 0;
        uint8_t text[256] = {};
        AnswerOut (highlighted, bound->IsControlHighlighted() ? 1 : 0);
        // The detail and the text are read only to reach the colour, and are then discarded.
        bound->GetControlHighlight (&shown, &detail, text);
        AnswerOut (colour, shown);
    }
    return 0;
}

int32_t CProcess::SetControlHighlight (int32_t control, int16_t highlighted, int16_t colour)
{
    if (auto* bound = FindControlView (control))
    {
        int16_t previous = 0, detail = 0;
        uint8_t text[256] = {};
        // The current detail and text are read back, so that only the flag and the colour change.
        bound->GetControlHighlight (&previous, &detail, text);
        bound->SetControlHighlighted (highlighted != 0);
        bound->SetControlHighlight (colour, detail, text);
    }
    return 0;
}

//==============================================================================
int32_t CProcess::GetNumControls (int16_t* count)
{
    // Counts above INT16_MAX are reported as INT16_MAX.
    return AnswerOut (count, int16_t (std::min<int32_t> (CountControls(), INT16_MAX)));
}

int32_t CProcess::GetControlFlag (int32_t control, int16_t* flag)
{
    auto* found = GetControl (control);
    return AnswerOut (flag, found != nullptr ? int16_t (found->GetFlag()) : int16_t (0));
}

int32_t CProcess::GetControlNumSteps (int32_t control, int32_t* steps)
{
    auto* found = GetControl (control);
    return AnswerOut (steps, found != nullptr ? found->GetNumSteps() : 0);
}

int32_t CProcess::TextToControlValue (int32_t control, const char* text, int32_t* value)
{
    auto* found = GetControl (control);
    // A missing control or text answers a value of 0.
    if (found == nullptr || text == nullptr)
        return AnswerOut (value, 0);
    try
    {
        return AnswerOut (value, found->ConvertTextToValue (text));
    }
    catch (const CDAEError& error)
    {
        return error.GetCode();
    }
}

int32_t CProcess::IsValidControlKey (int32_t control, int16_t key, uint8_t* valid)
{
    auto* found = GetControl (control);
    return AnswerOut (valid, found != nullptr && found->IsValidKey (key) ? 1 : 0);
}

int32_t CProcess::GetControlValueString (int32_t control, uint8_t* text, int32_t maxLength, int32_t value)
{
    if (text == nullptr || maxLength < 0)
        return 0;

    auto* found = GetControl (control);
    if (found == nullptr)
    {
        text[0] = 0;
        return 0;
    }

    // The control writes a terminated text; it becomes length-prefixed in place.
    const auto length = std::min (maxLength, kMaxValueTextLength);
    char plain[kMaxValueTextLength + 1] = {};
    found->GetValueText (plain, length, value);
    const auto characters = strnlen (plain, size_t (length));
    // The characters go after byte 0, which then receives their count.
    std::memmove (text + 1, plain, characters);
    text[0] = uint8_t (characters);
    return 0;
}

int32_t CProcess::GetControlName (int32_t control, uint8_t* name)
{
    if (name == nullptr)
        return 0;
    if (auto* found = GetControl (control))
        found->GetName (reinterpret_cast<char*> (name), 31); // names are asked for with the 'PcTL' kind
    else
        name[0] = 0;
    return 0;
}

int32_t CProcess::GetControlNameOfLength (int32_t control, uint8_t* name, int32_t maxLength, uint32_t,
                                          int16_t* out)
{
    if (name == nullptr || maxLength < 0)
        return AnswerOut (out, 0);

    // Lengths above 255 are cut to 255, as for value texts.
    const auto length = std::min (maxLength, kMaxValueTextLength);
    if (auto* found = GetControl (control))
    {
        AnswerOut (out, 0);
        found->GetName (reinterpret_cast<char*> (name), length);
        return 0;
    }

    // Without a control, GetControlName leaves local empty, so name becomes an empty terminated
    // text.
    uint8_t local[kMaxValueTextLength + 1] = {};
    const auto result = GetControlName (control, local);
    const auto characters = strnlen (reinterpret_cast<const char*> (local), size_t (length));
    std::memcpy (name, local, characters);
    name[characters] = 0;
    AnswerOut (out, 0);
    return result;
}

int32_t CProcess::GetControlValueText (int32_t control, int32_t value, uint8_t* text, int32_t maxLength)
{
    // A maxLength of 100 or more is first reduced by 100: 132 becomes 32, while 99 stays 99.
    if (maxLength >= 100)
        maxLength -= 100;
    if (text == nullptr || maxLength < 0)
        return 0;

    const auto length = std::min (maxLength, kMaxValueTextLength);
    if (auto* found = GetControl (control))
    {
        found->GetValueText (reinterpret_cast<char*> (text), length, value);
        return 0;
    }

    // Without a control, this falls back to the length-prefixed path and turns its empty result
    // into a terminated text.
    uint8_t local[kMaxValueTextLength + 1] = {};
    GetControlValueString (control, local, kMaxValueTextLength, value);
    const auto characters = std::min<int32_t> (local[0], length);
    std::memcpy (text, local + 1, size_t (characters));
    text[characters] = 0;
    return 0;
}

int32_t CProcess::GetControlValue (int32_t control, int32_t* value)
{
    auto* found = GetControl (control);
    return AnswerOut (value, found != nullptr ? found->GetValue() : 0);
}

int32_t CProcess::SetControlValue (int32_t control, int32_t value)
{
    // The change goes through the host's control surfaces and automation
    // and comes back as SetControlValueInternal.  A control without its
    // control-surface entries (an instance made while the engine had no
    // object for the group) is set here, as without the engine.
    if (IsSurfaceControl (control))
    {
        // The touch brackets the dispatch, and the dispatch's result is returned only after the
        // touch has ended.
        BeginControlTouch (control);
        const auto result = DispatchValueToken (control, kSetValueToken, value);
        EndControlTouch (control);
        return result;
    }

    // An invalid index is ignored and still answers 0.
    if (IsControlIndex (control))
    {
        SetControlValueInternal (control, value);
        RedrawControl (control, value);
    }
    return 0;
}

int32_t CProcess::SetControlValueInternal (int32_t control, int32_t value)
{
    int32_t result = 0;
    if (auto* found = GetControl (control))
    {
        // The value is stored before ControlValueChanged runs, and only surface controls report
        // the current value back.
        found->SetValue (value);
        ControlValueChanged (control);
        if (IsSurfaceControl (control))
            result = DispatchValueToken (control, kCurrentValueToken, value);
    }
    // The change count grows on every call, even for an index that has no control.
    ++controlChangeCount;
    return result;
}

int32_t CProcess::AddToControlValue (int32_t control, int32_t delta)
{
    int32_t value = 0;
    GetControlValue (control, &value);
    // This goes through SetControlValue, so the sum travels through the surfaces like any
    // requested change; the Internal form below sets the value directly.
    SetControlValue (control, SaturatingAdd (value, delta));
    return 0;
}

int32_t CProcess::AddToControlValueInternal (int32_t control, int32_t delta)
{
    int32_t value = 0;
    GetControlValue (control, &value);
    SetControlValueInternal (control, SaturatingAdd (value, delta));
    return 0;
}

int32_t CProcess::GetControlDefaultValue (int32_t control, int32_t* value)
{
    if (auto* found = GetControl (control))
        return AnswerOut (value, found->GetDefaultValue());
    // Without a control, the current-value query answers instead, giving 0.
    return GetControlValue (control, value);
}

int32_t CProcess::SetControlDefaultValue (int32_t control, int32_t value)
{
    if (auto* found = GetControl (control))
        found->SetDefaultValue (value);
    return 0;
}

int32_t CProcess::GetControlCodeA (int32_t control, int32_t* code)
{
    auto* found = GetControl (control);
    return AnswerOut (code, found != nullptr ? found->GetCodeA() : 0);
}

int32_t CProcess::IsControlContinuous (int32_t control, int32_t* continuous)
{
    auto* found = GetControl (control);
    // An unknown control is reported as continuous (1), unlike the zero answers of the other
    // queries.
    return AnswerOut (continuous, found != nullptr ? (found->IsContinuous() ? 1 : 0) : 1);
}

int32_t CProcess::GetControlCodeB (int32_t control, int32_t* code)
{
    auto* found = GetControl (control);
    return AnswerOut (code, found != nullptr ? found->GetCodeB() : 0);
}

int32_t CProcess::GetInstanceNameID (void** nameId)
{
    return AnswerOut (nameId, reinterpret_cast<void*> (uintptr_t (instanceNameId)));
}

int32_t CProcess::GetControlNameID (int32_t control, void** nameId)
{
    // Only surface controls have a name ID; all others answer 0.
    const auto id = IsSurfaceControl (control) ? controlNameIds[size_t (control)] : 0;
    return AnswerOut (nameId, reinterpret_cast<void*> (uintptr_t (id)));
}

//==============================================================================
int32_t CProcess::GetLatency (int32_t* latency)
{
    int16_t shortLatency = 0;
    GetShortLatency (&shortLatency);
    // The 16-bit latency is read as unsigned, so -1 becomes 65535.
    return AnswerOut (latency, int32_t (uint16_t (shortLatency)));
}

int32_t CProcess::GetBaseName (uint8_t* name)
{
    static constexpr char base[] = "Plug-Ins/Undefined BaseName";
    if (name != nullptr)
    {
        ClearText (TextBuffer (name, 256));
        AppendCharacters (kMaxTextLength, base, sizeof (base) - 1, TextBuffer (name, 256));
    }
    return 0;
}

int32_t CProcess::GetPlugInSpec (SFicPlugInSpec* spec)
{
    if (spec != nullptr)
        *spec = plugInSpec;
    return 0;
}

int32_t CProcess::SetPlugInSpec (SFicPlugInSpec* spec)
{
    if (spec != nullptr)
        plugInSpec = *spec;
    return 0;
}

int32_t CProcess::GetBypassControlForFlags (uint32_t flags, uint32_t* control)
{
    AnswerOut (control, 0);
    if (processType == nullptr)
        return 0;

    uint32_t property = 0;
    // The flags are tested against this instance's type property. The property query's result is
    // returned even when a bypass control was answered.
    const auto result = processType->GetTypeProperty21 (instanceIndex, &property);
    if ((flags & property) != 0)
    {
        int32_t index = 0;
        GetMasterBypassControlIndex (&index);
        AnswerOut (control, uint32_t (index));
    }
    return result;
}

//==============================================================================
const PageTableData* CProcess::GetPageTable (uint32_t kind)
{
    return processType != nullptr ? processType->GetPageTable (kind) : nullptr;
}

int32_t CProcess::GetPageCount (uint32_t kind, int16_t slots)
{
    const auto* table = GetPageTable (kind);
    const auto* entry = table != nullptr ? table->entryFor (slots) : nullptr;
    if (entry == nullptr)
        return -1;
    // A slot count of -1 asks for the layout's own page count.
    if (slots == -1)
        return entry->pages;

    // Layout pages per surface page: 8 slots of width 2 hold 4, so 10 layout pages need 3 surface
    // pages.
    const auto perPage = slots / entry->width;
    if (perPage <= 0)
        return entry->pages; // a surface narrower than the layout shows one page of it at a time
    return entry->pages / perPage + (entry->pages % perPage != 0 ? 1 : 0);
}

int32_t CProcess::GetPageEntry (uint32_t kind, int16_t slots, int16_t page, int16_t slot)
{
    const auto* table = GetPageTable (kind);
    const auto* entry = table != nullptr ? table->entryFor (slots) : nullptr;
    if (entry == nullptr)
        return -1;
    if (page < 0 || slot < 0)
        return 0;

    const int64_t width = entry->width;
    if (slots == -1)
        return page < entry->pages && slot < width ? table->value (*entry, page * width + slot) : 0;

    // Surface page p starts at layout page p * perPage. With perPage 4, width 2 and 10 layout
    // pages, page 2 shows the last 2 layout pages, so slots 0 to 3 have values and later slots
    // answer 0. When slots is narrower than width, perPage is 0 and every entry answers 0.
    const int64_t perPage = slots / width;
    const int64_t left = entry->pages - page * perPage;
    const int64_t shown = std::min (perPage, left);
    return left > 0 && slot < shown * width ? table->value (*entry, page * perPage * width + slot) : 0;
}

int32_t CProcess::HasPageTable (uint32_t kind, int16_t slots)
{
    const auto* table = GetPageTable (kind);
    if (table == nullptr)
        return 0;
    // With a table present, -1 always answers 1.
    return slots == -1 || table->entryOfWidth (slots) != nullptr ? 1 : 0;
}
} // namespace rtas
