// The control-surface names, listeners and tokens of an instance: all of it
// only while the host's engine object exists, and for the controls the
// instance had when it was set up.

#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/process/ControlSurfaceTokens.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/process/ProcessModelState.h"

#include <cstring>
#include <utility>

namespace rtas
{
namespace
{
// Both handles come from the shared process-model state that CProcessGroup::RegisterDAEServer
// fills and UnregisterDAEServer clears, so every instance sees the same engine object and server.
FicObjectRef EngineObject() { return TheProcessModelState().daeObject; }
FicObjectRef EngineServer() { return TheProcessModelState().daeServer; }

// Control names are asked for into 32 bytes: 31 characters and a terminator.
constexpr size_t kControlNameBufferSize = 32;

// The pump's share of each idle call, in host ticks.
constexpr uint32_t kIdleTicks = 2;

// The three listeners of a control: the tokens each one takes.
struct ListenerKind
{
    uint32_t type;
    uint32_t subtype;
};
// A listener takes only tokens whose type and subtype both match its pair; HandleReceivedToken
// tells the three kinds apart by the same pairs.
constexpr ListenerKind kValueListener { token::kCurrentValue, token::kControlValue };
constexpr ListenerKind kQueryListener { token::kGetValue, token::kControlValue };
constexpr ListenerKind kHighlightListener { token::kSetValue, token::kHighlight };
} // namespace

// A control counts only while the engine object exists and its index falls inside the arrays
// Initialise sized: with 4 controls the vector holds 5 entries, so 1 to 4 pass and 0 or 5 fail.
bool CProcess::IsSurfaceControl (int32_t control) const noexcept
{
    return EngineObject() != nullptr && control >= 1 && size_t (control) < controlNameIds.size();
}

int32_t CProcess::SurfaceControlCount() const noexcept
{
    // Entry 0 is unused, so the size minus one is the control count; an empty vector, never set
    // up, gives 0 rather than -1.
    return controlNameIds.empty() ? 0 : int32_t (controlNameIds.size() - 1);
}

std::vector<ControlSurfaceName> CProcess::DistinctControlNames()
{
    // The list is 0-based: the name of control i sits at i - 1.
    std::vector<ControlSurfaceName> names (static_cast<size_t> (SurfaceControlCount()));
    for (int32_t i = 1; i <= SurfaceControlCount(); ++i)
    {
        // The control gives its name as a C text; the host takes it length-prefixed.
        char characters[kControlNameBufferSize] = {};
        GetControlSurfaceName (i, reinterpret_cast<uint8_t*> (characters));
        auto& name = names[size_t (i - 1)];
        name.fill (0);
        // The length is capped at 31 even when all 32 bytes are filled without a terminator, so it
        // fits the single length byte.
        const auto length = strnlen (characters, sizeof (characters) - 1);
        name[0] = uint8_t (length);
        std::memcpy (name.data() + 1, characters, length);
    }
    // Names are made distinct only once all are gathered; FreeControlNames rebuilds the list the
    // same way to name the entries that were reserved.
    MakeControlNamesDistinct (names);
    return names;
}

//==============================================================================
int32_t CProcess::ReserveInstanceName (uint32_t parentNameId)
{
    if (EngineObject() == nullptr)
        return 0;

    // A name already held is released first, the control names before the instance name they sit
    // under, so reserving again replaces the old reservation.
    if (instanceNameId != 0)
    {
        FreeControlNames();
        FreeInstanceName();
    }
    if (EngineServer() == nullptr)
        return 0;

    Str255 baseName {};
    GetBaseName (baseName);
    Str255 name {};
    // The running count of instances the group has created goes into the built name.
    BuildInstanceName (baseName, TheProcessModelState().instancesCreated, name);

    uint32_t id = 0;
    const auto result = dae::FicSDSReserveName (parentNameId, name, &id);
    // On failure instanceNameId stays 0, which the free functions read as nothing reserved.
    if (result == 0)
        instanceNameId = id;
    return result;
}

int32_t CProcess::ReserveControlNames()
{
    if (EngineObject() == nullptr || EngineServer() == nullptr || controlNameIds.empty())
        return 0;

    const auto names = DistinctControlNames();
    // Each control's name is reserved under the instance name, with its id written to entry i; the
    // first failure ends the loop and is returned, leaving later entries as they were.
    for (int32_t i = 1; i <= SurfaceControlCount(); ++i)
        if (const auto result = dae::FicSDSReserveName (instanceNameId, names[size_t (i - 1)].data(),
                                                        &controlNameIds[size_t (i)]))
            return result;

    // The root name is an empty length-prefixed text looked up under parent 0; BeginControlTouch
    // sends its notice token to this id.
    const uint8_t rootName[1] = { 0 };
    return dae::FicSDSGetNameId (0, rootName, &rootNameId);
}

int32_t CProcess::RegisterControlListeners()
{
    if (EngineObject() == nullptr || EngineServer() == nullptr || controlNameIds.empty())
        return 0;

    auto listenerType = dae::FicFindStandardType (EngineServer(), kStandardTypeListener);
    for (int32_t i = 1; i <= SurfaceControlCount(); ++i)
    {
        const auto entry = size_t (i);
        // The listeners keep this entry's address, so taskValues must not be resized while they
        // exist.
        taskValues[entry] = { this, i };

        const std::pair<std::vector<FicObjectRef>*, ListenerKind> listeners[] = {
            { &valueListeners, kValueListener }, { &queryListeners, kQueryListener },
            { &highlightListeners, kHighlightListener } };
        for (const auto& [handles, kind] : listeners)
        {
            auto listener = dae::FicNewObject (EngineServer(), listenerType);
            // Listeners made before the failure stay in the vectors, where DeleteControlListeners
            // finds them.
            if (listener == nullptr)
                return kErrNullPointer;
            (*handles)[entry] = listener;

            dae::FicSDSSetListenerName (listener, controlNameIds[entry], 0);
            dae::FicSDSSetListenerType (listener, kind.type);
            dae::FicSDSSetListenerSubType (listener, kind.subtype);
            dae::FicSDSSetListenerGoal (listener, 0);
            dae::FicSDSSetListenerCriticalFlag (listener, 0);
            dae::FicSDSSetListenerLatestFlag (listener, 1);
            dae::FicSDSSetListenerTaskVal (listener, &taskValues[entry]);
            // Tokens for every listener queue on the one engine object, which DoIdle drains.
            dae::FicSDSSetListenerTask (listener, EngineObject());
            dae::FicSDSSetListenerProtocol (listener, token::kProtocol);
            dae::FicSDSSetListenerManufacturer (listener, token::kManufacturer);
        }
    }
    return 0;
}

int32_t CProcess::FreeInstanceName()
{
    if (EngineObject() == nullptr || EngineServer() == nullptr || instanceNameId == 0)
        return 0;

    const auto result = dae::FicSDSFreeName (instanceNameId, nullptr);
    instanceNameId = 0;
    return result;
}

int32_t CProcess::FreeControlNames()
{
    if (EngineObject() == nullptr || EngineServer() == nullptr || instanceNameId == 0)
        return 0;

    int32_t result = 0;
    const auto names = DistinctControlNames();
    for (int32_t i = 1; i <= SurfaceControlCount(); ++i)
        if (controlNameIds[size_t (i)] != 0)
            result = dae::FicSDSFreeName (instanceNameId, names[size_t (i - 1)].data());
    return result;
}

int32_t CProcess::DeleteControlListeners()
{
    // Each handle is deleted and set to null, so a second call does nothing; unlike the other
    // steps, this runs whether or not the engine object exists.
    for (auto* handles : { &valueListeners, &queryListeners, &highlightListeners })
        for (auto& listener : *handles)
            if (listener != nullptr)
                dae::FicDelete (std::exchange (listener, nullptr));
    return 0;
}

//==============================================================================
int32_t CProcess::DispatchValueToken (int32_t control, uint32_t tokenType, int32_t value)
{
    if (! IsSurfaceControl (control))
        return 0;

    const auto record = MakeValueToken (controlNameIds[size_t (control)], tokenType, value);
    return dae::FicSDSDispatchToken (&record);
}

int32_t CProcess::BeginControlTouch (int32_t control)
{
    if (! IsSurfaceControl (control))
        return 0;

    // Touches nest: only the first sends the touched token and the notice; after two begins, one
    // end sends nothing and the second sends the release.
    auto& count = touchCounts[size_t (control)];
    if (count == 0)
    {
        const auto touched = MakeTouchToken (controlNameIds[size_t (control)], true);
        dae::FicSDSDispatchToken (&touched);
        const auto notice = MakeTouchNoticeToken (rootNameId);
        dae::FicSDSDispatchToken (&notice);
    }
    ++count;
    return 0;
}

int32_t CProcess::EndControlTouch (int32_t control)
{
    // A release without a touch leaves the count at 0, so the next touch is sent.
    if (! IsSurfaceControl (control) || touchCounts[size_t (control)] <= 0)
        return 0;

    if (--touchCounts[size_t (control)] == 0)
    {
        const auto released = MakeTouchToken (controlNameIds[size_t (control)], false);
        dae::FicSDSDispatchToken (&released);
    }
    return 0;
}

//==============================================================================
void CProcess::DoIdle()
{
    auto task = EngineObject();
    if (task == nullptr)
        return;

    // The pump runs for at most 2 ticks, checking the time before each token it asks for.
    const auto deadline = toolbox::TickCount() + kIdleTicks;
    int32_t iteration = 0;
    while (toolbox::TickCount() < deadline)
    {
        SDSTaskValue* taskValue = nullptr;
        SDSControlToken* received = nullptr;
        dae::FicSDSGetTokenAndTaskVal (task, &iteration, &taskValue, &received);
        // An empty queue ends the pump before the deadline.
        if (received == nullptr)
            break;

        HandleReceivedToken (taskValue, received);
        dae::FicSDSDoneWithToken (received);
    }
    // This runs after the pump however it ended, but not when there is no engine object.
    dae::FicPersonalityDoIdle();
}

void CProcess::HandleReceivedToken (const SDSTaskValue* taskValue, SDSControlToken* received)
{
    // A token shorter than its header is refused whole.
    const ReceivedToken token (received);
    if (! token.IsWhole())
        return;

    // The token goes to the instance named by the listener's task value, not to this one, so
    // idling any instance serves every instance's controls.
    auto* target = taskValue != nullptr ? static_cast<CProcess*> (taskValue->instance) : nullptr;
    const auto control = taskValue != nullptr ? taskValue->controlIndex : 0;
    const auto type = token.Type(), subtype = token.Subtype();

    if (target != nullptr && type == token::kCurrentValue && subtype == token::kControlValue)
    {
        int32_t value = 0;
        if (token.ReadValue (value))
            target->RedrawControl (control, value);
    }
    else if (target != nullptr && type == token::kGetValue && subtype == token::kControlValue)
    {
        int32_t value = 0;
        target->GetControlValue (control, &value);
        // A query is answered by sending the control's current value back as a 'CURV' token.
        target->DispatchValueToken (control, token::kCurrentValue, value);
    }
    else if (target != nullptr && type == token::kSetValue && subtype == token::kHighlight)
    {
        ReceivedToken::Highlight highlight;
        if (token.ReadHighlight (highlight))
            target->HighlightControl (control, highlight.flag, highlight.colour, highlight.detail, highlight.text);
    }
    else
    {
        // Tokens with no target instance, or with a pair none of the listeners take, go here.
        HandleUnknownToken (received);
    }
}

// By default an unknown token is ignored and answered 0.
int32_t CProcess::HandleUnknownToken (SDSControlToken*) { return 0; }
} // namespace rtas
