#pragma once

// The host's DSP-card interface (DSI.dll) as the tests see it: cards and
// their DSPs kept as the driver's own records, the imported entries and
// every entry the library binds by name, each recorded and scriptable.

#include "formats/rtas/host/DSIInterface.h"
#include "hosts/rtas/StandInRecorder.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace rtas_host
{
class HostPortSimulator;

using rtas::dsi::CardRecord;
using rtas::dsi::DSPRecord;
using rtas::dsi::ShellRecord;

class DSIStandIn
{
public:
    StandInRecorder recorder;

    // Adds a card of the type with its DSPs (numbered on the card from 0),
    // at the end of the card and DSP lists; answers the card.
    CardRecord* addCard (int32_t cardType, int dspCount = 1);

    // The n-th DSP of the driver's list (from 0), null beyond it.
    DSPRecord* dsp (size_t n) const;

    // Shells made through DsiCreateShell and not yet destroyed.
    size_t liveShellCount() const;

    void reset();

    // The host-port entries talk to the simulated port once one is attached
    // (null: every transfer succeeds, replies read 0 and host bits read set).
    void attachHostPort (HostPortSimulator* port);

    int16_t InitSADriver();
    DSPRecord* GetDSPList();
    CardRecord* GetCardList();

#define ORQ_RTAS_DSI_STANDIN_METHOD(name, decorated, parameters, arguments) int16_t name parameters;
    ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_STANDIN_METHOD)
#undef ORQ_RTAS_DSI_STANDIN_METHOD

    // Shell loading, DSP reset and the shell operations (DSIShellEntries.cpp):
    // each is recorded; the word reads answer the address plus 1, 2 or 3
    // (X, Y, P), the control latch 7 and the code information its index.
#define ORQ_RTAS_DSI_STANDIN_SHELL_METHOD(name, result, parameters, arguments, missing) result name parameters;
    ORQ_RTAS_DSI_SHELL_ENTRIES (ORQ_RTAS_DSI_STANDIN_SHELL_METHOD)
#undef ORQ_RTAS_DSI_STANDIN_SHELL_METHOD

    // The driver's one standard shell, first of GetShellList.
    ShellRecord* standardShell() { return &standardShellRecord; }

    static constexpr int16_t kParamErr = -50;

private:
    template <typename Record, typename Body>
    int16_t onRecord (const char* function, Record* record, Body&& body, int64_t value = 0);

    mutable std::mutex state;
    std::vector<std::unique_ptr<CardRecord>> cards;
    std::vector<std::unique_ptr<DSPRecord>> dsps;
    std::map<ShellRecord*, std::unique_ptr<ShellRecord>> shells;
    ShellRecord standardShellRecord {};
    HostPortSimulator* hostPort = nullptr;
};

DSIStandIn& TheDSI();
} // namespace rtas_host
