#pragma once

#include "formats/rtas/base/AnswerOut.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/host/PlugInInterface.h"
#include "formats/rtas/process/ProcessGroupOperations.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// The plug-in group as the host reaches it: every routine selector ends in
// one of these operations (see ProcessGroupOperations.h for the list and the
// answer each gives here).  Groups derive from it and override what they do.
class CProcessGroupInterface
{
public:
    // Records some routines pack their arguments into; the group unpacks
    // them before calling the operation.
    struct SProcessSpecifier
    {
        uint32_t typeId;
        int32_t  instance;
    };

    struct SControlSpecifier
    {
        uint32_t typeId;
        int32_t  instance;
        int32_t  control;
    };

    struct SParamSpecifier
    {
        uint32_t typeId;
        int32_t  instance;
        int16_t  a;
        int16_t  b;
        int16_t  c;
    };

    struct SStemSpecifier
    {
        int32_t word1;
        int32_t word2;
    };

    // Sets the library's routine bracket level to 99.
    CProcessGroupInterface();

#define ORQ_RTAS_DECLARE_GROUP_OPERATION(slot, result, name, parameters, arguments, ...) virtual result name parameters;
#define ORQ_RTAS_DECLARE_PURE_GROUP_OPERATION(slot, result, name, parameters, arguments) \
    virtual result name parameters = 0;
    ORQ_RTAS_PROCESS_GROUP_OPERATIONS (ORQ_RTAS_DECLARE_GROUP_OPERATION, ORQ_RTAS_DECLARE_PURE_GROUP_OPERATION)
#undef ORQ_RTAS_DECLARE_GROUP_OPERATION
#undef ORQ_RTAS_DECLARE_PURE_GROUP_OPERATION

    // Slot 171.  A group's teardown may throw; ReleasePlugInGroup drops what
    // it throws, so the destructor must be allowed to let it out.
    virtual ~CProcessGroupInterface() noexcept (false);

    CProcessGroupInterface (const CProcessGroupInterface&) = delete;
    CProcessGroupInterface& operator= (const CProcessGroupInterface&) = delete;

    // What routines call instead of an operation: each unpacks its arguments
    // and calls the operation named.
    int32_t InstallHostCallback (HostCallbackProc callback);                      // SetHostCallback, result dropped
    int32_t SetHostContext (void* context);                                       // stores HostContext
    int32_t GetTDMAutomationElementsInto (uint32_t typeId, int32_t instance, int32_t value,
                                          SFicTDMAutoElem*** elements);           // GetTDMAutomationElements
    int32_t GetAutomationPointersInto (uint32_t typeId, int32_t instance, int32_t value,
                                       void** pointers);                          // GetAutomationPointers
    int32_t GetControlValueTextOf (const SControlSpecifier* control, int32_t value, uint8_t* text,
                                   int32_t maxLength);                            // GetControlValueText
    int32_t GetControlNameOfLengthOf (const SControlSpecifier* control, uint8_t* name, int32_t maxLength,
                                      uint32_t kind, int16_t* out);               // GetControlNameOfLength
    int32_t Routine96Of (const SParamSpecifier* param, int16_t* out);            // Routine96
    int32_t Routine97Of (const SParamSpecifier* param, int16_t d, uint8_t* text); // Routine97
    int32_t GetPageEntryOf (const SProcessSpecifier* process, uint32_t kind, int16_t page, int16_t row,
                            int16_t column);                                      // GetPageEntry
    int32_t FindTypeForStemsOf (SFicPlugInSpec* spec, int32_t a, const SStemSpecifier* first,
                                const SStemSpecifier* second);                    // FindTypeForStems
    int32_t GroupHook36Of (const SProcessSpecifier* process, int32_t* out);      // GroupHook36
    int32_t GroupHook37Of (const SProcessSpecifier* process, int32_t a, int32_t b, int32_t c,
                           int32_t d);                                            // GroupHook37
    int32_t GroupHook45Of (const SProcessSpecifier* process, int32_t value);     // GroupHook45

    uintptr_t GetHostContext() const noexcept { return hostContext; }
    int32_t GetSharedValue() const noexcept { return sharedValue; }

protected:
    // Writes the value where the host asked for it (nothing for a null
    // pointer) and answers 0.
    template <typename Out, typename Value>
    static int32_t Answer (Out* out, Value value) noexcept
    {
        return AnswerOut (out, value);
    }

    int32_t sharedValue = 0;
    int32_t sampleRate = 44100;
    int32_t timeCodeWord1 = 5;
    int32_t timeCodeWord2 = 0;
    uintptr_t hostContext = 0; // widened: the host hands a pointer

private:
    static bool IsSupportedSelector (int32_t selector) noexcept;
    static int32_t AnswerManufacturerName (int32_t maxLength, uint8_t* name);
    static int32_t AnswerEmptyText (uint8_t* text);
    static int32_t AnswerNoStemFormats (SFicPlugInStemFormats* formats);
    static int32_t AnswerRoutine136 (int16_t which, int32_t* first, int32_t count, uint32_t* second);
    static int32_t StoreHostCallback (HostCallbackProc callback);
    static int32_t StoreRoutineBracketLevel (int32_t level);
    int32_t StoreTimeCodeInfo (const SFicTimeCodeInfo* info);
    int32_t YieldGroupLock();

    int32_t CallHostToAllocateDSP (uintptr_t* dsp, uintptr_t* handle, int32_t a, int32_t b, int32_t c, int32_t d);
    int32_t CallHostToReleaseDSP (uintptr_t dsp, uintptr_t handle);
    static int32_t CallHostWithWords (int16_t selector, uintptr_t dsp, uintptr_t handle, uintptr_t c, void* p);
    static int32_t CallHostWithFunction (void* function, void* data);
};

using SProcessSpecifier = CProcessGroupInterface::SProcessSpecifier;
using SControlSpecifier = CProcessGroupInterface::SControlSpecifier;
using SParamSpecifier   = CProcessGroupInterface::SParamSpecifier;
using SStemSpecifier    = CProcessGroupInterface::SStemSpecifier;

static_assert (sizeof (SProcessSpecifier) == 8 && offsetof (SProcessSpecifier, instance) == 4);
static_assert (sizeof (SControlSpecifier) == 12 && offsetof (SControlSpecifier, control) == 8);
static_assert (offsetof (SParamSpecifier, a) == 8 && offsetof (SParamSpecifier, b) == 10
               && offsetof (SParamSpecifier, c) == 12 && sizeof (SParamSpecifier) == 16);
static_assert (sizeof (SStemSpecifier) == 8 && offsetof (SStemSpecifier, word2) == 4);
} // namespace rtas
