#pragma once

// The base of the card-specific chips: one value of its own and four host-bit
// operations that the chips fill in (here they answer false or do nothing).

#include "formats/rtas/dsp/CProcessDSP.h"

namespace rtas
{
class CGenericDSP : public CProcessDSP
{
public:
    virtual void SetGenericValue (int32_t value);                                       // 77
    virtual int32_t GetGenericValue();                                                  // 78
    virtual bool TestHostBitA();                                                        // 79
    virtual bool TestHostBitB();                                                        // 80
    virtual void SetHostBitA();                                                         // 81
    virtual void ClearHostBitA();                                                       // 82

protected:
    CGenericDSP() = default;

private:
    int32_t genericValue = 0;
};
} // namespace rtas
