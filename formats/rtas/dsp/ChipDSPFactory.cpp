/*
 * Picks the chip object for a DSP by trying an installed replacement factory, then the card type,
 * then the Presto query, then the DSP321 query. Each driver query's error is thrown before its
 * answer is read.
 */
#include "formats/rtas/dsp/ChipDSPFactory.h"

#include "formats/rtas/dsp/C321ChipDSP.h"
#include "formats/rtas/dsp/CPrestoChipDSP.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/base/ThrowFunctions.h"

#include <stdexcept>

namespace rtas
{
CProcessDSP* GetNewCProcessDSP (DSPRecord* dsp)
{
    // A replacement skips every driver query, so tests need no card present.
    if (auto replacement = TheLibraryState().values.chipDSPFactory)
        return replacement (dsp);

    int32_t cardType = 0;
    ThrowIfError (dsi::GetCardTypeOfDSP (dsp, &cardType));
    if (cardType == 18)
        return new CProcessDSP();
    if (cardType == 21)
        return new COnyxChipDSP();

    bool presto = false;
    ThrowIfError (dsi::IsPresto (dsp, &presto));
    if (presto)
        return new CPrestoChipDSP();

    bool dsp321 = false;
    ThrowIfError (dsi::IsDSP321 (dsp, &dsp321));
    if (dsp321)
        return new C321ChipDSP();

    throw std::runtime_error ("unrecognized card type in GetNewCProcessDSP()");
}
} // namespace rtas
