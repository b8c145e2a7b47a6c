/*
 * Keeps one process-wide ChipDSPState and hands out the host port accessor, which is an installed
 * replacement or else direct volatile memory access. It also loads the host's DSP manager on the
 * first request and keeps its library loaded beside it until ResetChipDSPState releases both.
 */
#include "formats/rtas/host/ChipDSPState.h"

#include "platform/DynamicLibrary.h"

namespace rtas
{
namespace
{
// The port's own memory.
class DirectHostPortAccess final : public IHostPortAccess
{
public:
    uint8_t ReadByte (uint8_t* window, size_t offset) override
    {
        // Because of volatile, every read and write reaches the port memory, and the compiler
        // neither merges nor drops repeated accesses.
        return *static_cast<volatile uint8_t*> (window + offset);
    }

    void WriteByte (uint8_t* window, size_t offset, uint8_t value) override
    {
        *static_cast<volatile uint8_t*> (window + offset) = value;
    }

    uint32_t ReadRegister (uint32_t* reg) override { return *static_cast<volatile uint32_t*> (reg); }
    void WriteRegister (uint32_t* reg, uint32_t value) override { *static_cast<volatile uint32_t*> (reg) = value; }
};
} // namespace

ChipDSPState& TheChipDSPState()
{
    static ChipDSPState state;
    return state;
}

void ResetChipDSPState()
{
    auto& state = TheChipDSPState();
    // The manager is released before its library is freed, since the manager was obtained from
    // that library.
    if (state.dspManager != nullptr)
        state.dspManager->Release();
    if (state.dspManagerLibrary != nullptr)
        orq::currentDynamicLibraries().freeLibrary (state.dspManagerLibrary);
    // Resetting also clears dspManagerAsked, so the next GetDSPManager loads the library again.
    state = ChipDSPState {};
}

IHostPortAccess& CurrentHostPortAccess()
{
    static DirectHostPortAccess direct;
    auto* replacement = TheChipDSPState().hostPortAccess;
    return replacement != nullptr ? *replacement : direct;
}

IHostDSPManager* GetDSPManager()
{
    auto& state = TheChipDSPState();
    if (state.dspManagerAsked)
        return state.dspManager;
    // The flag is set before loading, so a missing library or manager is not retried until a
    // reset.
    state.dspManagerAsked = true;

    auto& libraries = orq::currentDynamicLibraries();
    auto library = libraries.loadLibrary (kDSPManagerLibraryName);
    if (library == nullptr)
        return nullptr;

    auto getManager = reinterpret_cast<GetDSPManagerProc> (libraries.findFunction (library, kGetDSPManagerName));
    auto* manager = getManager != nullptr ? getManager() : nullptr;
    void* queried = nullptr;
    if (manager != nullptr && manager->QueryInterface (kIID_DSPManager, &queried) == 0 && queried != nullptr)
    {
        // The queried interface's reference is kept with it, so the host
        // cannot free the manager while the library still calls it.
        state.dspManager = static_cast<IHostDSPManager*> (static_cast<IHostUnknown*> (queried));
        state.dspManagerLibrary = library;
    }
    if (manager != nullptr)
        manager->Release();
    // The library is freed whenever no interface was kept, including when the manager exists but
    // the query fails.
    if (state.dspManagerLibrary == nullptr)
        libraries.freeLibrary (library);
    return state.dspManager;
}
} // namespace rtas
