#pragma once

// DSPManager.dll, the host's DSP manager: one entry that hands out the
// manager as a COM-style object.

#include "formats/rtas/host/HostRecords.h"
#include "platform/Export.h"

#include <cstdint>

namespace rtas
{
inline constexpr const char* kDSPManagerLibraryName = "DSPManager.dll";
inline constexpr const char* kGetDSPManagerName = "GetDSPManager";

// The root of the host's COM-style objects, in the host's slot order.
class IHostUnknown
{
public:
    virtual int32_t  QueryInterface (const HostGUID& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IHostUnknown() = default;
};

inline constexpr int32_t kHostNoInterface = int32_t (0x80004002); // E_NOINTERFACE

// The library's view of the DSP manager, asked of the object GetDSPManager gives.
inline constexpr HostGUID kIID_DSPManager = { 0x27B87CA0, 0x2294, 0x11D2,
                                              { 0x81, 0x7A, 0x01, 0x60, 0x08, 0x9A, 0x89, 0x16 } };

class IProcessGroup;
class IProcess2;

// A DSP handle of the host (pointer-width): the DSP-card interface's record
// of the DSP it names, read as one only once found in the driver's list.
using DSPHandle = uintptr_t;

// The operations the library asks of the manager, in the host's slot order
// after the three of IHostUnknown: 4 to 6 register, unregister and set up a
// DSP process, 8 and 9 hand out and take back a free DSP of the group.
class IHostDSPManager : public IHostUnknown
{
public:
    virtual int32_t Operation3() = 0;
    virtual int32_t RegisterDSPProcess (IProcess2* process) = 0;
    virtual int32_t UnregisterDSPProcess (IProcess2* process, DSPHandle handle) = 0;
    virtual int32_t SetUpDSPProcess (IProcess2* process) = 0;
    virtual int32_t Operation7() = 0;
    virtual int32_t NewFreeDSP (IProcessGroup* group, DSPHandle* handle) = 0;
    virtual int32_t ReleaseFreeDSP (DSPHandle handle) = 0;

protected:
    ~IHostDSPManager() override = default;
};

using GetDSPManagerProc = IHostUnknown* (ORQ_STDCALL*) ();
} // namespace rtas
