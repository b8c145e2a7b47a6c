/*
 * Stands in for the DSP-card interface with one instance per process, which owns the cards, DSPs
 * and shells it hands out. Cards and DSPs are linked through their next pointers into the lists
 * the interface walks. Tests build the hardware with addCard, may attach a HostPortSimulator, and
 * call reset between runs. Every entry goes through the recorder. Entries that take a record use
 * onRecord, which refuses null and runs the body under the state mutex, so the bodies touch
 * records and lists without locking again. Out-values are written by answer, which refuses a null
 * pointer.
 */
#include "hosts/rtas/DSIStandIn.h"

#include "hosts/rtas/HostPortSimulator.h"

#include <cstring>

namespace rtas_host
{
namespace
{
constexpr int16_t kNoErr = 0;

// Converts the value to the out type before storing it. A bool stored into a uint8_t reads 1 or 0.
template <typename T, typename V>
int16_t answer (T* out, V value)
{
    if (out == nullptr)
        return DSIStandIn::kParamErr;
    *out = T (value);
    return kNoErr;
}

// Card types 25, 26, 28, 30 and 31 count as TDM2; every other type does not.
bool isTDM2Card (int32_t type) { return type == 25 || type == 26 || type == 28 || type == 30 || type == 31; }
} // namespace

DSIStandIn& TheDSI()
{
    // A function-local static, built on first use and shared by every caller in the process.
    static DSIStandIn dsi;
    return dsi;
}

void DSIStandIn::reset()
{
    // The recorder is cleared before the state lock is taken.
    recorder.clear();
    std::lock_guard<std::mutex> guard (state);
    // Clearing these containers frees every card, DSP and shell, so records obtained before reset
    // must not be used afterwards.
    cards.clear();
    dsps.clear();
    shells.clear();
    // With no port attached, the host-port entries fall back to their default answers.
    hostPort = nullptr;
}

void DSIStandIn::attachHostPort (HostPortSimulator* port)
{
    std::lock_guard<std::mutex> guard (state);
    hostPort = port;
}

CardRecord* DSIStandIn::addCard (int32_t cardType, int dspCount)
{
    std::lock_guard<std::mutex> guard (state);
    auto card = std::make_unique<CardRecord>();
    card->cardType = cardType;
    // The new card is linked after the last card, so GetCardList walks cards in the order they
    // were added.
    if (! cards.empty())
        cards.back()->next = card.get();

    // DSPs chain across cards into one list. addCard(a, 2) followed by addCard(b, 1) gives the
    // chain a0, a1, b0 with indexOnCard 0, 1, 0. A dspCount of zero or less adds a card with no
    // DSPs.
    for (int i = 0; i < dspCount; ++i)
    {
        auto dsp = std::make_unique<DSPRecord>();
        dsp->card = card.get();
        dsp->indexOnCard = i;
        if (! dsps.empty())
            dsps.back()->next = dsp.get();
        dsps.push_back (std::move (dsp));
    }
    // card.get() was taken before this move, and it stays valid because the move transfers
    // ownership, not the object.
    cards.push_back (std::move (card));
    return cards.back().get();
}

DSPRecord* DSIStandIn::dsp (size_t n) const
{
    std::lock_guard<std::mutex> guard (state);
    // n is the zero-based position in the whole DSP chain, across all cards; past the end it
    // answers null.
    return n < dsps.size() ? dsps[n].get() : nullptr;
}

size_t DSIStandIn::liveShellCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return shells.size();
}

//==============================================================================
int16_t DSIStandIn::InitSADriver()
{
    return recorder.call ("InitSADriver", {}, int16_t (-1), [] { return kNoErr; });
}

DSPRecord* DSIStandIn::GetDSPList()
{
    return recorder.call ("GetDSPList", {}, static_cast<DSPRecord*> (nullptr), [this] {
        std::lock_guard<std::mutex> guard (state);
        // Gives the head of the chain, or null before any card with DSPs has been added.
        return dsps.empty() ? nullptr : dsps.front().get();
    });
}

CardRecord* DSIStandIn::GetCardList()
{
    return recorder.call ("GetCardList", {}, static_cast<CardRecord*> (nullptr), [this] {
        std::lock_guard<std::mutex> guard (state);
        return cards.empty() ? nullptr : cards.front().get();
    });
}

// Records the call; a null record is refused, anything else runs the body.
template <typename Record, typename Body>
int16_t DSIStandIn::onRecord (const char* function, Record* record, Body&& body, int64_t value)
{
    // The DSP overload of onDSP in DSIShellEntries.cpp takes no lock; this one locks around the
    // body.
    return recorder.call (function, {}, int16_t (-1), [&] {
        if (record == nullptr)
            return kParamErr;
        // std::mutex is not recursive, so a body must never call anything that locks state again.
        std::lock_guard<std::mutex> guard (state);
        return body (*record);
    }, record, value);
}

//==============================================================================
// DSP records.
int16_t DSIStandIn::DsiIsDSP321 (DSPRecord* dsp, uint8_t* out)
{
    // Answers 1 when the DSP321 bit is set in coreType.
    return onRecord ("DsiIsDSP321", dsp, [=] (DSPRecord& r) { return answer (out, (r.coreType & rtas::dsi::kCoreTypeDSP321Bit) != 0); });
}

int16_t DSIStandIn::DsiGetDSPCardIndex (DSPRecord* dsp, int32_t* out)
{
    return onRecord ("DsiGetDSPCardIndex", dsp, [=] (DSPRecord& r) { return answer (out, r.indexOnCard); });
}

int16_t DSIStandIn::DsiIsPresto (DSPRecord* dsp, uint8_t* out)
{
    // Only card type 26 answers 1. A DSP without a card answers 0.
    return onRecord ("DsiIsPresto", dsp, [=] (DSPRecord& r) { return answer (out, r.card != nullptr && r.card->cardType == 26); });
}

int16_t DSIStandIn::DsiIsTDM2 (DSPRecord* dsp, uint8_t* out)
{
    return onRecord ("DsiIsTDM2", dsp, [=] (DSPRecord& r) { return answer (out, r.card != nullptr && isTDM2Card (r.card->cardType)); });
}

int16_t DSIStandIn::DsiGetCardTypeFromDSP (DSPRecord* dsp, int32_t* out)
{
    // Answers -1 for a DSP that has no card.
    return onRecord ("DsiGetCardTypeFromDSP", dsp, [=] (DSPRecord& r) { return answer (out, r.card != nullptr ? r.card->cardType : -1); });
}

int16_t DSIStandIn::DsiDSPToDriverType (DSPRecord* dsp, int32_t* out)
{
    // The stand-in's drivers are numbered after their card types.
    return onRecord ("DsiDSPToDriverType", dsp, [=] (DSPRecord& r) { return answer (out, r.card != nullptr ? 0x10000 + r.card->cardType : -1); });
}

int16_t DSIStandIn::DsiGetNextDSP (DSPRecord* dsp, DSPRecord** out)
{
    // The last DSP in the chain answers null.
    return onRecord ("DsiGetNextDSP", dsp, [=] (DSPRecord& r) { return answer (out, r.next); });
}

int16_t DSIStandIn::DsiGetDSPClient (DSPRecord* dsp, void** out)
{
    return onRecord ("DsiGetDSPClient", dsp, [=] (DSPRecord& r) { return answer (out, r.client); });
}

int16_t DSIStandIn::DsiGetDSPClientVal (DSPRecord* dsp, uintptr_t* out)
{
    return onRecord ("DsiGetDSPClientVal", dsp, [=] (DSPRecord& r) { return answer (out, r.clientValue); });
}

int16_t DSIStandIn::DsiSetDSPClientVal (DSPRecord* dsp, uintptr_t value)
{
    return onRecord ("DsiSetDSPClientVal", dsp, [=] (DSPRecord& r) { r.clientValue = value; return kNoErr; }, int64_t (value));
}

int16_t DSIStandIn::DsiGetDSPShell (DSPRecord* dsp, ShellRecord** out)
{
    return onRecord ("DsiGetDSPShell", dsp, [=] (DSPRecord& r) { return answer (out, r.shell); });
}

int16_t DSIStandIn::DsiGetDSPInfoRecord (DSPRecord* dsp, uint8_t* information)
{
    return onRecord ("DsiGetDSPInfoRecord", dsp, [=] (DSPRecord& r) {
        if (information == nullptr)
            return kParamErr;
        // Copies the whole information array, so the caller's buffer must hold sizeof
        // (r.information) bytes.
        std::memcpy (information, r.information, sizeof (r.information));
        return kNoErr;
    });
}

int16_t DSIStandIn::DsiGetDSPCoreType (DSPRecord* dsp, uint32_t* out)
{
    return onRecord ("DsiGetDSPCoreType", dsp, [=] (DSPRecord& r) { return answer (out, r.coreType); });
}

// Card records.
int16_t DSIStandIn::DsiGetNextCard (CardRecord* card, CardRecord** out)
{
    return onRecord ("DsiGetNextCard", card, [=] (CardRecord& r) { return answer (out, r.next); });
}

int16_t DSIStandIn::DsiGetCardClient (CardRecord* card, void** out)
{
    // Card clients are not kept: the getters answer null or 0, and the setters drop their values.
    return onRecord ("DsiGetCardClient", card, [=] (CardRecord&) { return answer (out, nullptr); });
}

int16_t DSIStandIn::DsiSetCardClient (CardRecord* card, void*)
{
    return onRecord ("DsiSetCardClient", card, [] (CardRecord&) { return kNoErr; });
}

int16_t DSIStandIn::DsiGetCardClientVal (CardRecord* card, uintptr_t* out)
{
    return onRecord ("DsiGetCardClientVal", card, [=] (CardRecord&) { return answer (out, 0); });
}

int16_t DSIStandIn::DsiSetCardClientVal (CardRecord* card, uintptr_t)
{
    return onRecord ("DsiSetCardClientVal", card, [] (CardRecord&) { return kNoErr; });
}

int16_t DSIStandIn::DsiGetCardType (CardRecord* card, int32_t* out)
{
    return onRecord ("DsiGetCardType", card, [=] (CardRecord& r) { return answer (out, r.cardType); });
}

int16_t DSIStandIn::DsiGetFirstDSPOnCard (CardRecord* card, DSPRecord** out)
{
    return onRecord ("DsiGetFirstDSPOnCard", card, [=] (CardRecord& r) {
        // Scans DSPs in the order they were added. A card with no DSPs answers null and still
        // succeeds.
        for (auto& dsp : dsps)
            if (dsp->card == &r)
                return answer (out, dsp.get());
        return answer (out, nullptr);
    });
}

int16_t DSIStandIn::DsiGetNumDSPsOnCard (CardRecord* card, int32_t* out)
{
    return onRecord ("DsiGetNumDSPsOnCard", card, [=] (CardRecord& r) {
        int32_t count = 0;
        for (auto& dsp : dsps)
            count += dsp->card == &r ? 1 : 0;
        return answer (out, count);
    });
}

int16_t DSIStandIn::DsiIsCardTDM2 (CardRecord* card, uint8_t* out)
{
    return onRecord ("DsiIsCardTDM2", card, [=] (CardRecord& r) { return answer (out, isTDM2Card (r.cardType)); });
}

// The host port: every transfer succeeds; replies read as 0 and host bits as set.
int16_t DSIStandIn::DsiDoHostCommand (DSPRecord* dsp, int32_t command, int32_t)
{
    // With a port attached, the port's result is returned; otherwise the call succeeds. The
    // trailing argument is ignored.
    return onRecord ("DsiDoHostCommand", dsp, [=] (DSPRecord&) { return hostPort ? hostPort->boundCommand (command) : kNoErr; },
                     command);
}

int16_t DSIStandIn::DsiDoHostCommandOnEmptyHostPort (DSPRecord* dsp, int32_t command, int32_t)
{
    // Behaves exactly like DsiDoHostCommand; the empty-port wait is not modelled.
    return onRecord ("DsiDoHostCommandOnEmptyHostPort", dsp,
                     [=] (DSPRecord&) { return hostPort ? hostPort->boundCommand (command) : kNoErr; }, command);
}

int16_t DSIStandIn::DsiDoHostCommandWithDataList (DSPRecord* dsp, int32_t command, uint8_t, int32_t replyCount,
                                                  int32_t* replies, int32_t argumentCount, const int32_t* arguments)
{
    return onRecord ("DsiDoHostCommandWithDataList", dsp, [=] (DSPRecord&) {
        if (hostPort != nullptr)
            return hostPort->boundDataList (command, replyCount, replies, argumentCount, arguments);
        // Without a port, the first replyCount replies are zeroed. A null replies pointer or a
        // count of zero or less writes nothing.
        for (int32_t i = 0; i < replyCount && replies != nullptr; ++i)
            replies[i] = 0;
        return kNoErr;
    }, command);
}

int16_t DSIStandIn::DsiWaitHostBit (DSPRecord* dsp, int16_t bit, uint8_t, int32_t)
{
    // Returns at once; only the bit is recorded.
    return onRecord ("DsiWaitHostBit", dsp, [] (DSPRecord&) { return kNoErr; }, bit);
}

int16_t DSIStandIn::DsiSendLo24of32 (DSPRecord* dsp, int32_t value, int32_t)
{
    return onRecord ("DsiSendLo24of32", dsp, [=] (DSPRecord&) { return hostPort ? hostPort->boundSend (value) : kNoErr; },
                     value);
}

int16_t DSIStandIn::DsiGetLo24ofS32 (DSPRecord* dsp, int32_t* value, int32_t)
{
    // Without a port, this reads 0 and refuses a null value. With a port, boundReceive handles the
    // pointer.
    return onRecord ("DsiGetLo24ofS32", dsp,
                     [=] (DSPRecord&) { return hostPort ? hostPort->boundReceive (value) : answer (value, 0); });
}

int16_t DSIStandIn::DsiSendLo24of32Check (DSPRecord* dsp, int32_t value, int32_t, int32_t)
{
    // The checked variants never reach the port.
    return onRecord ("DsiSendLo24of32Check", dsp, [] (DSPRecord&) { return kNoErr; }, value);
}

int16_t DSIStandIn::DsiGetLo24ofS32Check (DSPRecord* dsp, int32_t* value, int32_t, int32_t)
{
    return onRecord ("DsiGetLo24ofS32Check", dsp, [=] (DSPRecord&) { return answer (value, 0); });
}

int16_t DSIStandIn::DsiSetHostBit (DSPRecord* dsp, int16_t bit, uint8_t)
{
    return onRecord ("DsiSetHostBit", dsp, [] (DSPRecord&) { return kNoErr; }, bit);
}

int16_t DSIStandIn::DsiGetHostBit (DSPRecord* dsp, int16_t bit, uint8_t* stateOut)
{
    // Every host bit reads as set.
    return onRecord ("DsiGetHostBit", dsp, [=] (DSPRecord&) { return answer (stateOut, 1); }, bit);
}

// Shells.
int16_t DSIStandIn::DsiCreateShell (ShellRecord** shell)
{
    // The shell is allocated and zeroed before the lock is taken; only the insertion into shells
    // runs under it.
    return recorder.call ("DsiCreateShell", {}, int16_t (-1), [=] {
        if (shell == nullptr)
            return kParamErr;
        auto made = std::make_unique<ShellRecord>();
        // Zeroing is why a new shell's dspCode starts null, so DsiShellDSPCodeIsNULL answers 1
        // until code is set.
        std::memset (made.get(), 0, sizeof (ShellRecord));
        *shell = made.get();
        std::lock_guard<std::mutex> guard (state);
        // The map is keyed by the shell's own address, which lets DsiDestroyShell find it and lets
        // liveShellCount count it.
        shells[made.get()] = std::move (made);
        return kNoErr;
    }, shell);
}

int16_t DSIStandIn::DsiDestroyShell (ShellRecord* shell)
{
    return recorder.call ("DsiDestroyShell", {}, int16_t (-1), [=] {
        std::lock_guard<std::mutex> guard (state);
        // Freeing the shell happens here. A pointer never created here, already destroyed, or null
        // answers kParamErr, so a second destroy of the same shell fails.
        return shells.erase (shell) > 0 ? kNoErr : kParamErr;
    }, shell);
}

int16_t DSIStandIn::DsiGetShellClient (ShellRecord* shell, void** out)
{
    // Shell clients are not kept: these getters always answer null or 0.
    return onRecord ("DsiGetShellClient", shell, [=] (ShellRecord&) { return answer (out, nullptr); });
}

int16_t DSIStandIn::DsiGetShellClientVal (ShellRecord* shell, uintptr_t* out)
{
    return onRecord ("DsiGetShellClientVal", shell, [=] (ShellRecord&) { return answer (out, 0); });
}

// onRecord accepts any non-null shell, including ones not made by DsiCreateShell. The stored id is
// what DsiGetShellID reads back.
int16_t DSIStandIn::DsiSetShellID (ShellRecord* shell, uint32_t id)
{
    return onRecord ("DsiSetShellID", shell, [=] (ShellRecord& r) { r.shellId = id; return kNoErr; }, id);
}

int16_t DSIStandIn::DsiGetShellID (ShellRecord* shell, uint32_t* id)
{
    return onRecord ("DsiGetShellID", shell, [=] (ShellRecord& r) { return answer (id, r.shellId); });
}

int16_t DSIStandIn::DsiSetShellIsStandard (ShellRecord* shell, uint8_t standard)
{
    return onRecord ("DsiSetShellIsStandard", shell, [=] (ShellRecord& r) { r.isStandard = standard; return kNoErr; }, standard);
}

int16_t DSIStandIn::DsiSetShellMaxLocation (ShellRecord* shell, int32_t location)
{
    return onRecord ("DsiSetShellMaxLocation", shell, [=] (ShellRecord& r) { r.maximumLocation = location; return kNoErr; }, location);
}

int16_t DSIStandIn::DsiSetShellDSPCode (ShellRecord* shell, void* code)
{
    return onRecord ("DsiSetShellDSPCode", shell, [=] (ShellRecord& r) { r.dspCode = code; return kNoErr; });
}

int16_t DSIStandIn::DsiShellDSPCodeIsNULL (ShellRecord* shell, uint8_t* out)
{
    return onRecord ("DsiShellDSPCodeIsNULL", shell, [=] (ShellRecord& r) { return answer (out, r.dspCode == nullptr); });
}

int16_t DSIStandIn::DsiSetShellHostCodeHandler (ShellRecord* shell, void* handler)
{
    // The handler is only stored; nothing in this file calls it.
    return onRecord ("DsiSetShellHostCodeHandler", shell, [=] (ShellRecord& r) { r.hostCodeHandler = handler; return kNoErr; });
}
} // namespace rtas_host
