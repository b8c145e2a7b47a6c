#pragma once

#include "formats/aax/AAX_Types.h"

// Root of every interface that crosses between the host and this library.
// Objects are reference counted; nobody deletes them through this interface.
class IACFUnknown
{
public:
    virtual AAX_Result QueryInterface (const acfIID& iid, void** outInterface) = 0;   // slot 0
    virtual uint32_t AddRef() = 0;                                                  // slot 1
    virtual uint32_t Release() = 0;                                                 // slot 2

protected:
    ~IACFUnknown() = default;
};
