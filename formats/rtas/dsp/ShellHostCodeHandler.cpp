/*
 * Hands the DSI shell one function pointer for each shell selector from 256 to 273. Each pointer
 * is an instantiation of Callback::Run. Run recovers the CDSP chip object stored as the DSP
 * record's client value and calls one of its shell operations. Word reads and bit changes hold the
 * plug-in group's lock during the call when routines are bracketed; every other operation runs
 * unlocked. Exceptions from the chip object come back as a 16-bit error code. ShellHostCodeHandler
 * gives no callback at all when PlugInHasPenResources reports true.
 */
#include "formats/rtas/dsp/ShellHostCodeHandler.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/dsp/CDSP.h"
#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/dsp/DSPCodeResource.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/base/RoutineBoundary.h"

#include <iterator>

namespace rtas
{
namespace
{
// The plug-in group's lock around a callback, when routines are bracketed.
class GroupLockScope
{
public:
    explicit GroupLockScope (bool wanted)
    {
        auto* group = TheLibraryState().values.plugInGroupInstance;
        // The lock is taken only when it was asked for, a group instance exists and the bracket
        // level is nonzero; otherwise the scope does nothing and the destructor unlocks nothing.
        if (wanted && group != nullptr && RoutineBracketLevel() != 0)
        {
            group->Lock();
            // The destructor unlocks this remembered group, so it releases the same object it
            // locked even if the library state's group pointer changes during the call.
            locked = group;
        }
    }

    ~GroupLockScope()
    {
        if (locked != nullptr)
            locked->Unlock();
    }

    // A copy would unlock the same group a second time.
    GroupLockScope (const GroupLockScope&) = delete;
    GroupLockScope& operator= (const GroupLockScope&) = delete;

private:
    CProcessGroupInterface* locked = nullptr;
};

// One callback: the DSP record first, then the shell operation's own
// arguments.  Nothing the chip object throws goes back to the shell.
template <bool takesGroupLock, typename... Arguments>
struct Callback
{
    template <int16_t (CDSP::*operation) (Arguments...)>
    static int16_t ORQ_STDCALL Run (DSPRecord* dsp, Arguments... arguments)
    {
        try
        {
            uintptr_t client = 0;
            // A nonzero lookup result goes back to the shell unchanged. A lookup that succeeds
            // with a zero client returns that 0 without calling any operation.
            const auto found = dsi::GetDSPClientValue (dsp, &client);
            if (found != 0 || client == 0)
                return found;

            // The lock is taken after the lookup and released when Run returns, so it brackets
            // only the chip operation.
            GroupLockScope scope (takesGroupLock);
            return (reinterpret_cast<CDSP*> (client)->*operation) (arguments...);
        }
        catch (...)
        {
            // An exception of any type becomes a result code cut to 16 bits, because the shell's
            // callback returns int16_t.
            return int16_t (ErrorCodeIn16Bits (ResultOfCurrentException()));
        }
    }
};

using WordRead = Callback<true, int32_t, int32_t*>;
using BitChange = Callback<true, int32_t, int32_t, int32_t>;

// Selectors 256 to 273, in the order of the chip objects' shell operations.
void* const kCallbacks[] = {
    reinterpret_cast<void*> (&WordRead::Run<&CDSP::SGetXWord>),
    reinterpret_cast<void*> (&WordRead::Run<&CDSP::SGetYWord>),
    reinterpret_cast<void*> (&WordRead::Run<&CDSP::SGetPWord>),
    reinterpret_cast<void*> (&BitChange::Run<&CDSP::SChangeXBits>),
    reinterpret_cast<void*> (&BitChange::Run<&CDSP::SChangeYBits>),
    reinterpret_cast<void*> (&BitChange::Run<&CDSP::SChangePBits>),
    reinterpret_cast<void*> (&Callback<false, int16_t>::Run<&CDSP::SExecute>),
    reinterpret_cast<void*> (&Callback<false, int32_t>::Run<&CDSP::SSetLeftRightBit>),
    reinterpret_cast<void*> (&Callback<false, int32_t*>::Run<&CDSP::SGetControlLatch>),
    reinterpret_cast<void*> (&Callback<false, int32_t>::Run<&CDSP::SSetControlLatch>),
    reinterpret_cast<void*> (&Callback<false>::Run<&CDSP::SInitShell>),
    reinterpret_cast<void*> (&Callback<false>::Run<&CDSP::SStartShell>),
    reinterpret_cast<void*> (&Callback<false>::Run<&CDSP::SPauseShell>),
    reinterpret_cast<void*> (&Callback<false>::Run<&CDSP::SResumeShell>),
    reinterpret_cast<void*> (&Callback<false, int32_t>::Run<&CDSP::SSetInputDelay>),
    reinterpret_cast<void*> (&Callback<false, int32_t>::Run<&CDSP::SSetOutputDelay>),
    reinterpret_cast<void*> (&Callback<false, int32_t>::Run<&CDSP::SUpdateDSPPeripheral>),
    reinterpret_cast<void*> (&Callback<false, int16_t, void*>::Run<&CDSP::SGetDSPCodeInfo>),
};
// The table must hold exactly one entry per selector, 18 for 256 to 273. Adding an operation
// without widening the range, or the reverse, stops the build.
static_assert (std::size (kCallbacks) == size_t (kLastShellCallback - kFirstShellCallback + 1));

bool HasPenResources() noexcept
{
    try
    {
        // An exception during the check counts as no pen resources, so the handler still answers.
        return PlugInHasPenResources();
    }
    catch (...)
    {
        return false;
    }
}
} // namespace

void* ORQ_STDCALL ShellHostCodeHandler (int32_t selector)
{
    // Example: selector 258 returns kCallbacks[2], the P-word read, while 255 and 274 return null.
    // Because || short-circuits, the pen check runs only for selectors inside the range.
    if (selector < kFirstShellCallback || selector > kLastShellCallback || HasPenResources())
        return nullptr;
    return kCallbacks[selector - kFirstShellCallback];
}
} // namespace rtas
