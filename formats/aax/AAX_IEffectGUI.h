#pragma once

#include "formats/aax/AAX_Identifiers.h"
#include "formats/aax/AAX_PlugInInterfaces.h"
#include "formats/aax/CACFUnknown.h"

// The host-visible effect-GUI object: the host's interface on a
// reference-counted object.
class AAX_IEffectGUI : public CACFObject<AAX_IACFEffectGUI>
{
public:
    AAX_Result QueryOwnInterface (const acfIID& iid, void** outInterface) override
    {
        if (outInterface != nullptr && iid == kAAXIID_EffectGUI)
            return HandOutPrimaryInterface (outInterface);
        return CACFUnknown::QueryOwnInterface (iid, outInterface);
    }
};
