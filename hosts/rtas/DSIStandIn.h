#pragma once

// The host's DSP-card interface (DSI.dll) as the tests see it.  It starts
// with the driver start; the record walks and shell operations join it as
// the DSP-card layer needs them.

#include "formats/rtas/DSIInterface.h"
#include "hosts/rtas/StandInRecorder.h"

namespace rtas_host
{
class DSIStandIn
{
public:
    StandInRecorder recorder;

    void reset();

    int16_t InitSADriver();
};

DSIStandIn& TheDSI();
} // namespace rtas_host
