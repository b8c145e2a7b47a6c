#pragma once

#include "formats/aax/AAX_Identifiers.h"
#include "formats/aax/AAX_PlugInInterfaces.h"
#include "formats/aax/CACFUnknown.h"

// The host-visible effect-parameters object: the host's interface in both
// versions on a reference-counted object.
class AAX_IEffectParameters : public CACFObject<AAX_IACFEffectParameters_V2>
{
public:
    AAX_Result QueryOwnInterface (const acfIID& iid, void** outInterface) override
    {
        if (outInterface != nullptr && (iid == kAAXIID_EffectParameters || iid == kAAXIID_EffectParametersV2))
            return HandOutPrimaryInterface (outInterface);
        return CACFUnknown::QueryOwnInterface (iid, outInterface);
    }
};
