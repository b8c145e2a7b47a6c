/*
 * Declares the engine's entry points as one X-macro list. Each row carries a function's name,
 * result, parameter list, call arguments and the result to use when the function cannot be
 * reached. Expanding the list inside dae produces the stdcall pointer types. The cdecl
 * registration of the open and close procedures stays outside the list. Alongside sit the gestalt
 * selectors, the standard type numbers and the host lock service's interface.
 */
#pragma once

// DAE.dll, the host audio engine: the functions the library calls, found by
// name.  Every function but SetPlugInOpenAndCloseProcs removes its own
// arguments; results are 16-bit codes, 0 for success, unless the type says
// otherwise.

#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "platform/Export.h"
#include "platform/FourCC.h"

#include <cstdint>

namespace rtas
{
// The engine module's name, in one constant, so every lookup of the functions below names the same
// module.
inline constexpr const char* kDAELibraryName = "DAE.dll";

// Engine servers, types, objects and listeners.
struct FicOpaqueObject;
using FicObjectRef = FicOpaqueObject*;

// The module's open and close procedures as the host calls them.
using PlugInOpenProc  = int16_t (ORQ_CDECL*) ();
using PlugInCloseProc = int32_t (ORQ_CDECL*) ();

// Found in the already loaded DAE module only; the caller pops its arguments.
inline constexpr const char* kSetPlugInOpenAndCloseProcsName = "SetPlugInOpenAndCloseProcs";
using SetPlugInOpenAndCloseProcsProc = int16_t (ORQ_CDECL*) (PlugInOpenProc, PlugInCloseProc);

// Gestalt selectors.
inline constexpr uint32_t kGestaltServerAllowed      = orq::fourCC ("hsds");
// Each selector goes to FicGestalt, whose answer comes back in an intptr_t; for this selector and
// for kGestaltProcessFunction that integer holds a pointer and must be cast back to the interface
// or function type before use.
inline constexpr uint32_t kGestaltLockService        = orq::fourCC ("pisi"); // answers an IHostLockService*
// Each selector is packed into a 32-bit code by orq::fourCC at compile time and must reach
// FicGestalt unchanged.
inline constexpr uint32_t kGestaltConnectionBracket  = orq::fourCC ("cmvc");
inline constexpr uint32_t kGestaltProcessFunction    = orq::fourCC ("prec"); // answers a function to call
inline constexpr uint32_t kGestaltTypePropertyStands = orq::fourCC ("vqta");
inline constexpr uint32_t kGestaltHostCallbackFlag   = orq::fourCC ("fshw");

// Standard engine types asked of FicFindStandardType.
inline constexpr int32_t kStandardTypeListener    = 56;
// Passed as FicFindStandardType's `which` together with a server; the answer is a type object, the
// form FicNewObject takes as its second argument.
inline constexpr int32_t kStandardTypeGroupObject = 57;

// The host's lock service, reached through gestalt 'pisi'.  Operations in
// the host's slot order.
class IHostLockService
{
public:
    // The declarations must keep this order and no other virtual function may be added, because
    // the host's object is called through its slot table in this sequence; moving one would call a
    // different host operation.
    virtual int32_t GetVersion() = 0;                     // 0 or less: unusable
    virtual void*   CreateLock() = 0;                     // below version 2
    virtual int32_t DestroyLock (void* lock) = 0;
    virtual int32_t Lock (void* lock) = 0;
    virtual uint8_t TryLock (void* lock) = 0;
    virtual int32_t Unlock (void* lock) = 0;
    virtual void*   CreateNamedLock (const char* name) = 0; // from version 2

protected:
    // The destructor is protected and non-virtual, so library code cannot delete the host's object
    // through this interface, and no destructor slot is added among the operations.
    ~IHostLockService() = default;
};

// X (name, result, parameters, arguments, result when the engine or the function is missing)
#define ORQ_RTAS_LISTENER_SETTER(X, name) \
    X (name, int16_t, (FicObjectRef listener, uint32_t value), (listener, value), int16_t (kErrNullPointer))

// Row fallbacks: the int16_t calls give kErrNullPointer, FicIsAlive and
// FicPrepareForConnectionsStatus give 0, and the object-returning calls give nullptr, so a missing
// engine reads as not alive. The listener setters come from ORQ_RTAS_LISTENER_SETTER as rows of
// one shape taking (listener, value) with kErrNullPointer as their fallback. A new row needs all
// five fields in this order for every expansion to compile.
#define ORQ_RTAS_DAE_FUNCTIONS(X)                                                                                   \
    X (FicGestalt, int16_t, (uint32_t selector, intptr_t* answer), (selector, answer), int16_t (kErrNullPointer))   \
    X (FicIsAlive, uint8_t, (), (), uint8_t (0))                                                                    \
    X (FicNewServer, FicObjectRef, (), (), nullptr)                                                                 \
    X (FicFindStandardType, FicObjectRef, (FicObjectRef server, int32_t which), (server, which), nullptr)           \
    X (FicNewObject, FicObjectRef, (FicObjectRef server, FicObjectRef type), (server, type), nullptr)               \
    X (FicDelete, int16_t, (FicObjectRef object), (object), int16_t (kErrNullPointer))                              \
    X (FicSDSReserveName, int16_t, (uint32_t parentId, const uint8_t* name, uint32_t* nameId),                      \
       (parentId, name, nameId), int16_t (kErrNullPointer))                                                         \
    X (FicSDSGetNameId, int16_t, (uint32_t parentId, const uint8_t* name, uint32_t* nameId),                        \
       (parentId, name, nameId), int16_t (kErrNullPointer))                                                         \
    X (FicSDSFreeName, int16_t, (uint32_t parentId, const uint8_t* name), (parentId, name),                         \
       int16_t (kErrNullPointer))                                                                                   \
    X (FicSDSSetListenerName, int16_t, (FicObjectRef listener, uint32_t nameId, int32_t flag),                      \
       (listener, nameId, flag), int16_t (kErrNullPointer))                                                         \
    ORQ_RTAS_LISTENER_SETTER (X, FicSDSSetListenerType)                                                             \
    ORQ_RTAS_LISTENER_SETTER (X, FicSDSSetListenerSubType)                                                          \
    ORQ_RTAS_LISTENER_SETTER (X, FicSDSSetListenerGoal)                                                             \
    ORQ_RTAS_LISTENER_SETTER (X, FicSDSSetListenerCriticalFlag)                                                     \
    ORQ_RTAS_LISTENER_SETTER (X, FicSDSSetListenerLatestFlag)                                                       \
    X (FicSDSSetListenerTaskVal, int16_t, (FicObjectRef listener, SDSTaskValue* taskValue),                         \
       (listener, taskValue), int16_t (kErrNullPointer))                                                            \
    X (FicSDSSetListenerTask, int16_t, (FicObjectRef listener, FicObjectRef task), (listener, task),                \
       int16_t (kErrNullPointer))                                                                                   \
    ORQ_RTAS_LISTENER_SETTER (X, FicSDSSetListenerProtocol)                                                         \
    ORQ_RTAS_LISTENER_SETTER (X, FicSDSSetListenerManufacturer)                                                     \
    X (FicSDSGetTokenAndTaskVal, int16_t,                                                                           \
       (FicObjectRef task, int32_t* iteration, SDSTaskValue** taskValue, SDSControlToken** token),                  \
       (task, iteration, taskValue, token), int16_t (kErrNullPointer))                                              \
    X (FicSDSDispatchToken, int16_t, (const SDSControlToken* token), (token), int16_t (kErrNullPointer))            \
    X (FicSDSDoneWithToken, int16_t, (SDSControlToken* token), (token), int16_t (kErrNullPointer))                  \
    X (FicPersonalityDoIdle, int16_t, (), (), int16_t (kErrNullPointer))                                            \
    X (FicPrepareForConnections, int16_t, (int32_t reserved, uint8_t on), (reserved, on),                           \
       int16_t (kErrNullPointer))                                                                                   \
    X (FicPrepareForConnectionsStatus, uint8_t, (int32_t reserved), (reserved), uint8_t (0))                        \
    X (FicReactivateTalker, int16_t, (SFicPlugInSpec* spec, int16_t index), (spec, index),                          \
       int16_t (kErrNullPointer))                                                                                   \
    X (FicDeactivateTalker, int16_t, (SFicPlugInSpec* spec, int16_t index), (spec, index),                          \
       int16_t (kErrNullPointer))                                                                                   \
    X (FicReactivateListener, int16_t, (SFicPlugInSpec* spec, int16_t index), (spec, index),                        \
       int16_t (kErrNullPointer))                                                                                   \
    X (FicDeactivateListener, int16_t, (SFicPlugInSpec* spec, int16_t index), (spec, index),                        \
       int16_t (kErrNullPointer))                                                                                   \
    X (FicCreatePlugInSpec, int16_t,                                                                                \
       (uint32_t manufacturerId, uint32_t productId, uint32_t typeId, SFicPlugInSpec* spec),                        \
       (manufacturerId, productId, typeId, spec), int16_t (kErrNullPointer))                                        \
    X (FicRegisterDirectMIDIClient, int16_t,                                                                        \
       (int32_t number, intptr_t* reference, SFicPlugInSpec* spec, intptr_t* node),                                 \
       (number, reference, spec, node), int16_t (kErrNullPointer))                                                  \
    X (FicUnRegisterDirectMIDIClient, int16_t, (intptr_t reference), (reference), int16_t (kErrNullPointer))

namespace dae
{
// Entry-point types: dae::FicGestaltProc and so on.
#define ORQ_RTAS_DAE_PROC_TYPE(name, result, parameters, arguments, missing) \
    using name##Proc = result (ORQ_STDCALL*) parameters;
// Each row becomes an alias. For example, the FicDelete row expands to using FicDeleteProc =
// int16_t (ORQ_STDCALL*) (FicObjectRef object);. The stdcall convention is what makes the callee
// remove its own arguments. SetPlugInOpenAndCloseProcs pops its arguments differently, so it is
// declared by hand as cdecl.
ORQ_RTAS_DAE_FUNCTIONS (ORQ_RTAS_DAE_PROC_TYPE)
#undef ORQ_RTAS_DAE_PROC_TYPE
} // namespace dae
} // namespace rtas
