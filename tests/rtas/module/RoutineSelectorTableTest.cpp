// Every routine selector through _PI_GetRoutineDescriptor: what each routine
// reaches of the plug-in group, with which arguments, and what it answers.

#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/module/PlugInModule.h"
#include "tests/rtas/process/RecordingGroup.h"
#include "tests/rtas/RtasTestSupport.h"

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <set>

using namespace rtas;
using rtas_test::address;
using rtas_test::RecordingGroup;

namespace
{
// Set by the factory to the group it just made, so the fixture can take it after NewPlugIn. It is
// read only in SetUp, right after the factory runs.
RecordingGroup* madeGroup = nullptr;

// Factory handed to SetProcessGroupFactory. Each call makes a new recording group and remembers it
// in madeGroup.
CProcessGroupInterface* MakeRecordingGroup()
{
    return madeGroup = new RecordingGroup();
}

// Widens an answer or an expected argument by the same rule the recorder uses for the arguments it
// keeps, so both sides compare as int64. Rows also use it for a function pointer and for a Point
// passed by value.
template <typename T>
int64_t AsInteger (T value)
{
    return rtas_host::StandInRecorder::argumentValue (value);
}

// Calls a routine as the host does: with the argument slots of its selector.
using HostCall = std::function<int64_t (PlugInRoutine)>;

// Builds a host call. The routine is cast to a function with exactly these slot types and the
// Result return type (int32_t unless a row names a pointer type, as for selectors 73 and 74). The
// captured slots are then passed and the answer is widened. Slots are captured by value, so
// pointers into Samples must stay valid until the call runs.
template <typename Result = int32_t, typename... Slots>
HostCall Call (Slots... slots)
{
    return [=] (PlugInRoutine routine) {
        return AsInteger (reinterpret_cast<Result (ORQ_STDCALL*) (Slots...)> (routine) (slots...));
    };
}

// A routine that reaches nothing, called with `count` arguments.
HostCall CallWith (int count)
{
    // Distinct nonzero values for routines that reach no group. Only the number of slots matters
    // here, and any count above four gets five.
    const uintptr_t a = 0x11, b = 0x22, c = 0x33, d = 0x44, e = 0x55;
    switch (count)
    {
        case 1: return Call (a);
        case 2: return Call (a, b);
        case 3: return Call (a, b, c);
        case 4: return Call (a, b, c, d);
        default: return Call (a, b, c, d, e);
    }
}

// One selector's expectations: how to call its routine, which recorded operation it must reach and
// with which arguments, and, when set, the answer expected in place of the group's result. Rows
// that reach nothing expect 0.
struct Row
{
    uint32_t selector;
    HostCall call;
    const char* operation;            // the group operation reached; null for none
    std::vector<int64_t> arguments;   // as the operation received them
    std::optional<int64_t> answer {}; // when the routine does not answer the operation's result
};

//==============================================================================
// Sample arguments: every slot that is narrowed carries bits that must go.
constexpr uint32_t kType = orq::fourCC ("Tst2");
// The instance index used by every row that takes one.
constexpr int32_t kIndex = 3;
// Negative and outside the 16-bit range, so it arrives intact only through a full 32-bit slot.
constexpr int32_t kA = -123456;
// Each byte differs, so a full slot that dropped or reordered bytes would not match.
constexpr int32_t kB = 0x01020304;
constexpr int32_t kC = 77;
constexpr uint32_t kU = 0xCAFEF00D;
// Worked: the low 16 bits are 0x8005, which is 32773 unsigned and 32773 - 65536 = -32763 as int16;
// the upper bits must be dropped.
constexpr int32_t kWide16 = 0x7FFF8005;       // an s16 slot: the group sees -32763
constexpr int64_t kNarrowed16 = -32763;
// The upper half, 0x0001, must be dropped.
constexpr int32_t kWide16b = 0x00010007;      // 7
// Only the low byte 0xA5 survives; the 0x100 bit must go.
constexpr uint32_t kWideByte = 0x1A5;         // a byte slot: 0xA5
// Its low byte is 0, so the expected 1 shows the slot is tested for nonzero rather than cut to a
// byte. By contrast, selector 143 takes 256 in a byte slot and expects 0.
constexpr int32_t kFlag256 = 256;             // a 0/1 slot: 1

// Targets for every pointer slot. Rows pass, and expect, the addresses of these members, so each
// pointer must arrive unchanged. The fixture holds one Samples for its whole life, which keeps
// those addresses valid across calls of Rows.
struct Samples
{
    Rect rect {};
    EventRecord event {};
    // Starts nonzero so that selector 98 clearing it can be seen.
    uint8_t byte = 0xEE;
    int16_t s16 = 0;
    int16_t s16b = 0;
    int32_t s32 = 0;
    int32_t s32b = 0;
    uint32_t u32 = 0;
    uint32_t u32b = 0;
    uint32_t u32c = 0;
    uint8_t text[256] {};
    uint8_t* textPointer = nullptr;
    void* pointer = nullptr;
    SFicPlugInChunk chunk {};
    SFicPlugInSpec spec {};
    SFicTimeCodeInfo timeCode { 1, 2 };
    SFicPlugInStemFormats stemFormats {};
    SFicPlugInStemInfo stemInfo {};
    EMeterOrientation orientation {};
    IACFUnknown* unknown = nullptr;
    char opaque[8] {}; // stands for the host records the library only passes on

    // Gives each record type its own address inside opaque. Offsets 0 to 4 keep the port, ramp,
    // region and the two file lists apart, and these pointers are used only as addresses.
    template <typename T>
    T* opaqueAs (int n) { return reinterpret_cast<T*> (opaque + n); }
};

// A function with the host callback's shape. Selector 14 passes it, and the lookup tests preset
// the out pointer to it to see it cleared.
int16_t ORQ_STDCALL SampleHostCallback (int16_t, ComponentRecord*, HostHandle) { return 0; }

// One row per selector that has a routine, in selector order. The expected arguments are listed in
// the order the operation receives them.
std::vector<Row> Rows (Samples& s)
{
    // The sample arguments, widened once so the expected vectors hold int64 values like those
    // recorded.
    const auto T = int64_t (kType), I = int64_t (kIndex), A = int64_t (kA), B = int64_t (kB), C = int64_t (kC),
               U = int64_t (kU);
    // Passed by value as one slot; rows expect it through AsInteger.
    const Point point { 12, -34 };
    // Expected as 5 in the rows that pass it.
    const auto meterType = EMeterType (5);
    auto* port = s.opaqueAs<OpaqueGrafPtr> (0);
    auto* ramp = s.opaqueAs<SFicAutoTimeRampData> (1);
    auto* region = s.opaqueAs<SASPRegion> (2);
    auto* fileIn = s.opaqueAs<SFileList> (3);
    auto* fileOut = s.opaqueAs<SFileList> (4);
    const auto a = [] (const void* p) { return address (p); };

    // The slot order is the host's and can differ from the operation's: selector 59 passes kA
    // first, yet the operation gets type, index, A. Narrowed slots expect the narrowed value:
    // selectors 50 and 72 pass -1 and 2 and expect 1, and selector 143 passes 256 in a byte slot
    // and expects 0. Selector 14 answers 0 whatever the group returns. Selector 38 and the
    // CallWith rows record no operation and answer 0.
    return {
        { 0, Call (kType, kIndex, &s.rect), "DrawView", { T, I, a (&s.rect) } },
        { 1, Call (kType, kIndex, &s.event), "ClickView", { T, I, a (&s.event) } },
        { 2, Call (kType, kIndex, &s.event, &s.byte), "HandleKeyEvent", { T, I, a (&s.event), a (&s.byte) } },
        { 3, Call (kType, kIndex, &s.event), "IdleEvent", { T, I, a (&s.event) } },
        { 4, Call (kType, kIndex, &s.rect), "GetViewRect", { T, I, a (&s.rect) } },
        { 5, Call (kType, kA, s.text), "GetTypeName", { T, A, a (s.text) } },
        { 6, Call (kA, &s.u32, &s.u32b, &s.u32c), "GetTypeIdentity", { A, a (&s.u32), a (&s.u32b), a (&s.u32c) } },
        { 7, Call (kA), "SetSampleRate", { A } },
        { 8, Call (kType, kIndex), "ActivateView", { T, I } },
        { 9, Call (kType, kIndex), "DeactivateView", { T, I } },
        { 10, Call (kType, kA, &s.s16), "GetNumInputs", { T, A, a (&s.s16) } },
        { 12, Call (kA, s.text), "GetManufacturerName", { A, a (s.text) } },
        { 14, Call (&SampleHostCallback), "SetHostCallback", { AsInteger (&SampleHostCallback) }, 0 },
        { 15, Call (kType, kA, &s.event), "HandleTypeEvent", { T, A, a (&s.event) } },
        { 16, Call(), "Routine16", {} },
        { 17, Call (kType, kA, &s.s16), "GetNumOutputs", { T, A, a (&s.s16) } },
        { 18, Call(), "Routine18", {} },
        { 19, Call (kType, &s.s32), "CreateInstance", { T, a (&s.s32) } },
        { 20, Call (kU, kA), "DeleteInstance", { U, A } },
        { 22, Call (&s.s16), "CountProcessTypes", { a (&s.s16) } },
        { 23, Call (kType, kIndex, kWide16), "SetNumInputs", { T, I, kNarrowed16 } },
        { 24, Call (kType, kIndex, kWide16b), "SetNumOutputs", { T, I, 7 } },
        { 25, Call (kType, &s.s32), "Routine25", { T, a (&s.s32) } },
        { 27, Call (kType, kIndex, kA, &s.byte), "IsInputConnected", { T, I, A, a (&s.byte) } },
        { 28, Call (kType, kIndex, kA, &s.byte), "IsOutputFree", { T, I, A, a (&s.byte) } },
        { 29, Call (kType, kIndex, kA, &s.byte), "IsOutputConnected", { T, I, A, a (&s.byte) } },
        { 30, Call (kType, kIndex, kA, kB), "ConnectInput", { T, I, A, B } },
        { 31, Call (kType, kIndex, kA, kB), "ConnectOutput", { T, I, A, B } },
        { 32, Call (kType, kIndex, kA), "DisconnectInput", { T, I, A } },
        { 33, Call (kType, kIndex, kA), "DisconnectOutput", { T, I, A } },
        { 35, Call (&s.s32, &s.textPointer), "Routine35", { a (&s.s32), a (&s.textPointer) } },
        { 36, Call (&s.s32, &s.s32b, kU, kA, kB), "GetDSPAssignment", { a (&s.s32), a (&s.s32b), U, A, B } },
        { 37, Call (&s.s32, &s.s32b, kU, kA, kB), "GetDSPAssignmentAgain", { a (&s.s32), a (&s.s32b), U, A, B } },
        { 38, Call (static_cast<void*> (&s.opaque)), nullptr, {}, 0 },
        { 39, Call (kType, kIndex, kA, kFlag256), "SetBypass", { T, I, A, 1 } },
        { 40, Call (kType, kIndex, &s.s16), "GetNumControls", { T, I, a (&s.s16) } },
        { 41, Call (kType, kIndex, kA, &s.s16), "GetControlFlag", { T, I, A, a (&s.s16) } },
        { 42, Call (kType, kIndex, kA, &s.s32), "GetControlNumSteps", { T, I, A, a (&s.s32) } },
        { 43, CallWith (4), nullptr, {}, 0 },
        { 44, Call (kType, kIndex, kA, s.text), "GetControlName", { T, I, A, a (s.text) } },
        { 45, Call (kType, kIndex, kA, &s.s32), "GetControlValue", { T, I, A, a (&s.s32) } },
        { 46, Call (kType, kIndex, kA, kB), "SetControlValue", { T, I, A, B } },
        { 47, Call (kType, kIndex, port), "SetViewPort", { T, I, a (port) } },
        { 48, Call (kType, kIndex, point), "SetViewOrigin", { T, I, AsInteger (point) } },
        { 49, Call (kType, kIndex, kA, ramp), "ApplyAutomationRamp", { T, I, A, a (ramp) } },
        { 50, Call (kType, kIndex, kA, int32_t (-1)), "Routine50", { T, I, A, 1 } },
        { 51, Call (kType, kIndex, kA, &s.byte), "IsBypassed", { T, I, A, a (&s.byte) } },
        { 52, Call (kType, kIndex, kA, &s.byte), "Routine52", { T, I, A, a (&s.byte) } },
        { 53, Call (kType, kIndex, &s.s32), "GetNumMeters", { T, I, a (&s.s32) } },
        { 54, Call (kType, kIndex, kA, &s.s32), "GetMeterValue", { T, I, A, a (&s.s32) } },
        { 55, Call (kType, kIndex, kA, s.text), "Routine55", { T, I, A, a (s.text) } },
        { 56, CallWith (1), nullptr, {}, 0 },
        { 57, CallWith (1), nullptr, {}, 0 },
        { 58, CallWith (1), nullptr, {}, 0 },
        { 59, Call (kA, kType, kIndex, kB, &s.s16), "Routine59", { T, I, A, B, a (&s.s16) } },
        { 62, Call (kType, kIndex, &s.s32), "CountChunks", { T, I, a (&s.s32) } },
        { 63, Call (kType, kIndex, kA, &s.u32), "GetChunkIDAt", { T, I, A, a (&s.u32) } },
        { 64, Call (kType, kIndex, kU, s.text), "GetChunkName", { T, I, U, a (s.text) } },
        { 65, Call (kType, kIndex, kU, &s.s32), "MeasureChunk", { T, I, U, a (&s.s32) } },
        { 66, Call (kType, kIndex, kU, &s.chunk), "FillChunk", { T, I, U, a (&s.chunk) } },
        { 67, Call (kType, kIndex, kU, &s.chunk), "ApplyChunk", { T, I, U, a (&s.chunk) } },
        { 68, Call (&s.spec, kA, kB), "FindTypeForSpec", { a (&s.spec), A, B } },
        { 69, Call (kFlag256), "Routine69", { 1 } },
        { 70, Call (int32_t (0)), "Routine70", { 0 } },
        { 71, Call (kType, kIndex, kA, kFlag256), "Routine71", { T, I, A, 1 } },
        { 72, Call (int32_t (2)), "Routine72", { 1 } },
        { 73, Call<SFicTDMAutoElem**> (kType, kIndex, kA), "GetTDMAutomationElements", { T, I, A } },
        { 74, Call<void*> (kType, kIndex, kA), "GetAutomationPointers", { T, I, A } },
        { 75, Call(), "Routine75", {} },
        { 76, CallWith (2), nullptr, {}, 0 },
        { 77, CallWith (1), nullptr, {}, 0 },
        { 78, CallWith (2), nullptr, {}, 0 },
        { 79, Call (kType, &s.s16), "Routine79", { T, a (&s.s16) } },
        { 80, Call (kType, kIndex, &s.s16), "GetShortLatency", { T, I, a (&s.s16) } },
        { 81, Call (kType, kIndex, kA, kB), "AddToControlValue", { T, I, A, B } },
        { 82, Call (kType, kIndex, kA, &s.s32), "GetControlCodeA", { T, I, A, a (&s.s32) } },
        { 83, CallWith (1), nullptr, {}, 0 },
        { 84, CallWith (2), nullptr, {}, 0 },
        { 85, Call (kType, kIndex, &s.pointer), "GetInstanceNameID", { T, I, a (&s.pointer) } },
        { 86, Call (kType, kIndex, kA, &s.pointer), "GetControlNameID", { T, I, A, a (&s.pointer) } },
        { 87, Call (kType, kIndex, point, &s.s32), "GetControlAtPoint", { T, I, AsInteger (point), a (&s.s32) } },
        { 88, Call (kType, kIndex, kA, &s.s32), "IsControlContinuous", { T, I, A, a (&s.s32) } },
        { 89, Call (kType, kIndex, kA, &s.s32), "GetControlCodeB", { T, I, A, a (&s.s32) } },
        { 90, Call (kType, kIndex, kC, kA, s.text, kB), "GetControlValueText", { T, I, C, A, a (s.text), B } },
        { 91, Call (kA), "AcceptTypeCategory", { A } },
        { 92, Call (kType, &s.s32), "GetTypeCategory", { T, a (&s.s32) } },
        { 93, Call (kU, kA, &s.s32), "GetTypeProperty", { U, A, a (&s.s32) } },
        { 94, Call (kType, kIndex, kWide16, kWide16b, s.text), "GetDefaultAudioFormat",
          { T, I, kNarrowed16, 7, a (s.text) } },
        { 95, Call (kType, kIndex, kWide16b, kWide16, s.text), "VerifyAudioFormat",
          { T, I, 7, kNarrowed16, a (s.text) } },
        { 96, Call (kType, kIndex, kWide16, kWide16b, int32_t (-2), &s.s16), "Routine96",
          { T, I, kNarrowed16, 7, -2, a (&s.s16) } },
        { 97, Call (kType, kIndex, kWide16, kWide16b, int32_t (-2), kWide16, s.text), "Routine97",
          { T, I, kNarrowed16, 7, -2, kNarrowed16, a (s.text) } },
        { 98, Call (uintptr_t (1), uintptr_t (2), uintptr_t (3), &s.byte, uintptr_t (5)), nullptr, {}, 0 },
        { 99, Call (kType, kIndex, kA, kB), "SetControlValueInternal", { T, I, A, B } },
        { 100, Call (kType, kIndex, kA, kB), "AddToControlValueInternal", { T, I, A, B } },
        { 101, Call (kType, kIndex), "Routine101", { T, I } },
        { 102, Call (kType, kIndex, kA, kB), "Routine102", { T, I, A, B } },
        { 103, Call (kType, kIndex, kWide16, kA, &s.s32), "Routine103", { T, I, kNarrowed16, A, a (&s.s32) } },
        { 104, Call (kType, kIndex, &s.s32), "Routine104", { T, I, a (&s.s32) } },
        { 105, Call (kType, kIndex, &s.s32), "Routine105", { T, I, a (&s.s32) } },
        { 108, Call (kType, kIndex, kA, &s.byte), "GetStringForKey", { T, I, A, a (&s.byte) } },
        { 109, Call (kType, kIndex, kA, &s.s32), "GetControlDefaultValue", { T, I, A, a (&s.s32) } },
        { 110, Call (kType, kIndex, &s.s32), "GetControlChangeCount", { T, I, a (&s.s32) } },
        { 111, Call (&s.timeCode), "SetTimeCodeInfo", { a (&s.timeCode) } },
        { 112, CallWith (3), nullptr, {}, 0 },
        { 113, CallWith (4), nullptr, {}, 0 },
        { 114, CallWith (4), nullptr, {}, 0 },
        { 115, CallWith (3), nullptr, {}, 0 },
        { 116, CallWith (4), nullptr, {}, 0 },
        { 117, CallWith (4), nullptr, {}, 0 },
        { 118, CallWith (3), nullptr, {}, 0 },
        { 119, CallWith (3), nullptr, {}, 0 },
        { 120, Call (kType, kIndex, kU, kWide16), "GetPageCount", { T, I, U, kNarrowed16 } },
        { 121, Call (kType, kIndex, kU, kWide16, kWide16b, int32_t (9)), "GetPageEntry",
          { T, I, U, kNarrowed16, 7, 9 } },
        { 122, Call (kA, kB), "SetSharedValue", { A, B } },
        { 123, Call (kU, kA, kB, region), "Routine123", { U, A, B, a (region) } },
        { 124, Call (kU, kA, kB, region), "Routine124", { U, A, B, a (region) } },
        { 125, Call (kA), "Routine125", { A } },
        { 126, Call (kType, kIndex, kA, &s.s16, &s.s16b), "GetControlHighlight",
          { T, I, A, a (&s.s16), a (&s.s16b) } },
        { 127, Call (kType, kIndex, kA, kWide16, kWide16b), "SetControlHighlight", { T, I, A, kNarrowed16, 7 } },
        { 128, Call (kType, kIndex, &s.chunk, &s.byte), "CompareChunk", { T, I, a (&s.chunk), a (&s.byte) } },
        { 129, Call (kType, kIndex, kU, kWide16), "HasPageTable", { T, I, U, kNarrowed16 } },
        { 130, Call (kType, kIndex, kA), "Routine130", { T, I, A } },
        { 131, Call (kType, kIndex, kC, s.text, kA, kU, &s.s16), "GetControlNameOfLength",
          { T, I, C, a (s.text), A, U, a (&s.s16) } },
        { 132, Call (kType, kIndex, &s.s32), "GetMasterBypassControlIndex", { T, I, a (&s.s32) } },
        { 133, Call (kType, kA, kU, uint32_t (8), &s.s32), "Routine133", { T, A, U, 8, a (&s.s32) } },
        { 134, Call (kType, kA, &s.u32), "GetTypeProperty21", { T, A, a (&s.u32) } },
        { 135, Call (kType, kIndex, kU, &s.u32), "GetBypassControlForFlags", { T, I, U, a (&s.u32) } },
        { 136, Call (kWide16, &s.s32, kA, &s.u32), "Routine136", { kNarrowed16, a (&s.s32), A, a (&s.u32) } },
        { 137, Call (kType, kA, &s.stemFormats), "GetStemFormats", { T, A, a (&s.stemFormats) } },
        { 138, Call (&s.spec, int32_t (1), int32_t (2), int32_t (3), int32_t (4), int32_t (5)), "FindTypeForStems",
          { a (&s.spec), 1, 2, 3, 4, 5 } },
        { 139, Call (kType, kIndex, &s.spec), "SetPlugInSpec", { T, I, a (&s.spec) } },
        { 140, Call (kType, kIndex, &s.spec), "GetPlugInSpec", { T, I, a (&s.spec) } },
        { 141, Call (kType, kIndex, &s.spec, kA, &s.s32), "Routine141", { T, I, a (&s.spec), A, a (&s.s32) } },
        { 142, Call (kType, kIndex, &s.spec, kA, &s.s32), "Routine142", { T, I, a (&s.spec), A, a (&s.s32) } },
        { 143, Call (kType, kIndex, kA, uint32_t (256)), "Routine143", { T, I, A, 0 } },
        { 144, Call (kType, kIndex), "CloseInstance", { T, I } },
        { 145, Call (kType, kIndex, &s.s32), "GetLatency", { T, I, a (&s.s32) } },
        { 146, Call (kType, kIndex, kA, &s.orientation), "GetMeterOrientation", { T, I, A, a (&s.orientation) } },
        { 147, Call (kType, kIndex, meterType, &s.s32), "GetNumMetersOfType", { T, I, 5, a (&s.s32) } },
        { 148, Call (kType, kIndex, meterType, kA, &s.s32), "GetMeterIndexOfType", { T, I, 5, A, a (&s.s32) } },
        { 149, Call (kType, kIndex, &s.byte), "GetClipIndicator", { T, I, a (&s.byte) } },
        { 150, Call (kType, kIndex), "ResetMeters", { T, I } },
        { 151, Call (kType, kIndex, kA, kB), "Routine151", { T, I, A, B } },
        { 152, Call (kType, kIndex, kA, &s.s32), "Routine152", { T, I, A, a (&s.s32) } },
        { 153, Call (kType, kIndex, &s.s32), "Routine153", { T, I, a (&s.s32) } },
        { 154, Call (kType, kIndex, kA, kB), "Routine154", { T, I, A, B } },
        { 155, Call (kType, kIndex, kA, &s.s32), "Routine155", { T, I, A, a (&s.s32) } },
        { 156, Call (kType, kIndex, kA, kB, kC, &s.s32), "Routine156", { T, I, A, B, C, a (&s.s32) } },
        { 157, Call (kType, kIndex, kA, kWideByte), "Routine157", { T, I, A, 0xA5 } },
        { 158, Call (kType, kIndex, &s.s32), "GetStemInfoCount", { T, I, a (&s.s32) } },
        { 159, Call (kType, kIndex, kA, &s.stemInfo), "GetStemInfo", { T, I, A, a (&s.stemInfo) } },
        { 160, Call (kType, kIndex, kA, kB, kWideByte), "Routine160", { T, I, A, B, 0xA5 } },
        { 161, Call (kType, kIndex, &s.byte), "Routine161", { T, I, a (&s.byte) } },
        { 162, Call (kType, kIndex, kA, static_cast<void*> (&s.opaque), &s.byte), "Routine162",
          { T, I, A, a (&s.opaque), a (&s.byte) } },
        { 163, Call (kType, kIndex), "Routine163", { T, I } },
        { 164, Call (kType, kIndex, kA, kB), "Routine164", { T, I, A, B } },
        { 165, Call (kType, kIndex, s.text), "Routine165", { T, I, a (s.text) } },
        { 166, Call (kType, kA, s.text, &s.s32), "Routine166", { T, A, a (s.text), a (&s.s32) } },
        { 167, Call (kType, kA, &s.s32), "Routine167", { T, A, a (&s.s32) } },
        { 168, Call (kType, kIndex, static_cast<void*> (&s.chunk)), "Routine168", { T, I, a (&s.chunk) } },
        { 169, Call (kType, kIndex, fileIn, fileOut), "Routine169", { T, I, a (fileIn), a (fileOut) } },
        { 170, Call (kType, kIndex, fileIn, fileOut, kWideByte), "Routine170",
          { T, I, a (fileIn), a (fileOut), 0xA5 } },
        { 171, Call (kType, kIndex, static_cast<void*> (&s.spec)), "Routine171", { T, I, a (&s.spec) } },
        { 172, Call (kType, kIndex, &s.unknown), "GetUnknown", { T, I, a (&s.unknown) } },
        { 173, Call (kType, kIndex), "Routine173", { T, I } },
    };
}

// Selectors with no routine. Together with the rows, they must make up all kNumRoutineSelectors.
const std::set<uint32_t> kAbsentSelectors { 11, 13, 21, 26, 34, 60, 61, 106, 107 };

// A lookup that answers nonzero fails the test but does not stop it; the routine is returned as
// stored, possibly null.
PlugInRoutine RoutineOf (uint32_t selector)
{
    PlugInRoutine routine = nullptr;
    EXPECT_EQ (_PI_GetRoutineDescriptor (selector, &routine), 0) << "selector " << selector;
    return routine;
}

// Whether the routine of a selector takes the group lock at this bracket level.
bool TakesLock (uint32_t selector, int32_t level)
{
    // Level 0 takes no lock for any selector.
    if (level == 0)
        return false;
    // Selectors 0 and 47 lock only above 98: yes at 99 and 100, no at 98 and -1.
    if (selector == 0 || selector == 47)
        return level > 98;
    // Selectors 75, 105 and 144 lock only above 99, which among the tested levels means only at
    // 100.
    if (selector == 75 || selector == 105 || selector == 144)
        return level > 99;
    // All other selectors lock at any nonzero level, -1 included.
    return true;
}

// Each test starts with a plug-in whose group records every operation it receives.
class RoutineSelectors : public rtas_test::WithHost
{
protected:
    void SetUp() override
    {
        WithHost::SetUp();
        // The factory must be set before NewPlugIn, which builds the group through it.
        SetProcessGroupFactory (&MakeRecordingGroup);
        ASSERT_EQ (rtas::NewPlugIn (0), 0);
        group = madeGroup;
        // Drops whatever NewPlugIn itself recorded, so each test sees only the operations its own
        // calls cause.
        group->calls.clear();
    }

    RecordingGroup* group = nullptr;
    Samples samples;
};
} // namespace

TEST_F (RoutineSelectors, EveryRoutineReachesItsOperationWithItsArgumentsUnpacked)
{
    const auto rows = Rows (samples);
    // Absent selectors and row selectors together. A duplicate row collapses in the set, which
    // would make the count fall short.
    std::set<uint32_t> covered (kAbsentSelectors);
    for (const auto& row : rows)
        covered.insert (row.selector);
    ASSERT_EQ (covered.size(), size_t (kNumRoutineSelectors)) << "every selector from 0 to 173 is walked";

    // Level 0 keeps Lock and Unlock out of the records, so each row that reaches the group records
    // exactly one operation.
    TheLibraryState().values.routineBracketLevel = 0; // no lock calls among the operations

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("selector " + std::to_string (row.selector));
        auto routine = RoutineOf (row.selector);
        ASSERT_NE (routine, nullptr);

        group->calls.clear();
        // A result unique to each selector, 4000 + selector (4046 for selector 46), shows that the
        // routine answers its own operation's result.
        group->result = 4000 + row.selector;
        const auto answer = row.call (routine);

        EXPECT_EQ (answer, row.answer.value_or (group->result));
        if (row.operation == nullptr)
        {
            // Rows without an operation must leave the group untouched.
            EXPECT_TRUE (group->calls.empty());
            continue;
        }

        // Exactly one recorded call is allowed; on failure the message prints all of them.
        ASSERT_EQ (group->calls.size(), 1u) << ::testing::PrintToString (group->operations());
        EXPECT_EQ (group->calls[0].operation, row.operation);
        EXPECT_EQ (group->calls[0].arguments, row.arguments);
    }

    // What the routines that reach no operation did.
    EXPECT_EQ (group->GetHostContext(), uintptr_t (address (&samples.opaque))) << "selector 38";
    EXPECT_EQ (samples.byte, 0) << "selector 98 clears the byte its fourth argument points at";

    // The selectors without a routine, and those beyond the table.
    group->calls.clear();
    // Every absent selector, plus 174, 175, 0x10000 and the largest uint32_t, must answer
    // kErrUnsupported.
    std::set<uint32_t> outside (kAbsentSelectors);
    outside.insert ({ 174, 175, 0x10000, uint32_t (-1) });
    for (auto selector : outside)
    {
        // Preset to a non-null value, so the check below shows the lookup writes null rather than
        // leaving the pointer alone.
        auto routine = reinterpret_cast<PlugInRoutine> (&SampleHostCallback);
        EXPECT_EQ (_PI_GetRoutineDescriptor (selector, &routine), kErrUnsupported) << selector;
        EXPECT_EQ (routine, nullptr) << selector;
    }
    // Lookups alone reach no group operation.
    EXPECT_TRUE (group->calls.empty());
}

TEST_F (RoutineSelectors, ARoutineIsNotStoredThroughANullPointer)
{
    // With nowhere to store the routine, the lookup answers kErrNullArgument.
    EXPECT_EQ (_PI_GetRoutineDescriptor (0, nullptr), kErrNullArgument);
}

TEST_F (RoutineSelectors, AFailingOperationMakesAPointerRoutineAnswerNull)
{
    // A nonzero result, so the null answers below come from the failure and not from the result.
    group->result = 0x5150;
    // Every operation throws, and the pointer-answering routines 73 and 74 answer null instead of
    // an error code.
    group->onCall = [] (const std::string&) { throw CDAEError (kErrUnknownInstance); };
    EXPECT_EQ (Call<void*> (kType, kIndex, kA) (RoutineOf (74)), 0);
    EXPECT_EQ (Call<SFicTDMAutoElem**> (kType, kIndex, kA) (RoutineOf (73)), 0);

    group->onCall = nullptr;
    // Without the throw, selector 74 answers the group's result as its pointer.
    EXPECT_EQ (Call<void*> (kType, kIndex, kA) (RoutineOf (74)), 0x5150);
}

TEST_F (RoutineSelectors, TakeTheGroupLockAsTheBracketLevelSays)
{
    const auto rows = Rows (samples);
    // Levels 0, 98, 99, 100 and -1 cover each branch of TakesLock.
    for (const int32_t level : { 0, 98, 99, 100, -1 })
    {
        for (const auto& row : rows)
        {
            // Rows that reach nothing are skipped. Selector 38 stays, because it reaches the group
            // without a recorded operation.
            if (row.operation == nullptr && row.selector != 38)
                continue; // reaches no group

            TheLibraryState().values.routineBracketLevel = level;
            group->calls.clear();
            row.call (RoutineOf (row.selector));

            const auto operations = group->operations();
            // A routine took the lock when its first recorded operation is Lock, and it must then
            // end with Unlock.
            const bool locked = ! operations.empty() && operations.front() == "Lock";
            EXPECT_EQ (locked, TakesLock (row.selector, level)) << "selector " << row.selector << " level " << level;
            if (locked)
            {
                EXPECT_EQ (operations.back(), "Unlock") << "selector " << row.selector;
            }
        }
    }
}

TEST_F (RoutineSelectors, ExceptionsBecomeCodesAndALockTakenIsReleased)
{
    // Each case holds a label, the throw to raise from inside the operation, and the code the
    // routine must answer.
    struct Case { const char* what; std::function<void()> raise; int32_t answer; };
    const Case cases[] = {
        { "CDAEError", [] { throw CDAEError (kErrUnknownProcessType); }, kErrUnknownProcessType },
        { "bad_alloc", [] { throw std::bad_alloc(); }, kErrOutOfMemory },
        { "bare integer", [] { throw int16_t (-9060); }, kErrUnexpected },
    };
    for (const auto& c : cases)
    {
        group->calls.clear();
        // Captures the case by reference; the case array outlives every call made in the loop.
        group->onCall = [&c] (const std::string&) { c.raise(); };
        // With the bracket level as SetUp leaves it, selector 46 takes the lock, and the code it
        // answers depends only on what was thrown.
        EXPECT_EQ (Call (kType, kIndex, kA, kB) (RoutineOf (46)), c.answer) << c.what;
        // The lock is released even though the operation threw.
        EXPECT_EQ (group->operations(), (std::vector<std::string> { "Lock", "SetControlValue", "Unlock" })) << c.what;
    }
}

TEST_F (RoutineSelectors, WithoutAGroupEveryRoutineAnswersNoHostServiceAndReachesNothing)
{
    const auto rows = Rows (samples);
    // After the release no group exists, and the recording group has been destroyed.
    ReleasePlugInGroup();
    ASSERT_EQ (PlugInGroupInstance(), nullptr);
    EXPECT_EQ (RecordingGroup::alive, 0);

    for (const auto& row : rows)
    {
        // Reaching the group includes selector 38, which records no operation.
        const bool reachesGroup = row.operation != nullptr || row.selector == 38;
        const bool answersPointer = row.selector == 73 || row.selector == 74;
        // Routines that would reach the group answer kErrNoHostService, except the pointer
        // routines 73 and 74, which answer null. Routines that reach nothing still answer 0.
        const int64_t expected = reachesGroup && ! answersPointer ? kErrNoHostService : 0;
        EXPECT_EQ (row.call (RoutineOf (row.selector)), expected) << "selector " << row.selector;
    }
}
