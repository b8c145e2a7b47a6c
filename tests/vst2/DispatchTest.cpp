/*
 * Checks how an effect's dispatcher routes host opcodes to its operations and shapes their
 * answers. Three tables of OpcodeCase rows feed expectDispatch. It clears a CallLog, primes the
 * answer the reached operation returns, runs a dispatch callable, and compares both the returned
 * value and the single logged call, or the absence of one. Basic rows go through both the
 * AudioEffect dispatcher and the most derived one. Extended rows go only through the derived one,
 * and editor rows through a PlainEffect holding a RecordingEditor. The remaining tests drive a
 * PlainEffect's default operations directly.
 */
#include "tests/vst2/TestEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace vst2test;

namespace
{
// One host opcode: the arguments it arrives with, the answer the reached
// operation gives, the call that must be logged ("" for none) and the result.
struct OpcodeCase
{
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
    // Primed into the log before dispatch. Rows show the dispatcher passing it on
    // (getProgramIndex: -5 gives -5), reducing it to 1 (5 gives 1 for many extended opcodes), or
    // ignoring it when nothing is reached.
    intptr_t answer;
    // An empty string means no operation may be reached; expectDispatch only looks at its first
    // character.
    const char* call;
    intptr_t result;
};

std::ostream& operator<< (std::ostream& out, const OpcodeCase& c)
{
    return out << "opcode " << c.opcode << " index " << c.index << " value " << c.value;
}

// The opcode 2 rows show int32Min still reaching setProgramIndex, while int32Min - 1 and wide (1,
// 0), which no longer fit in 32 bits, reach nothing.
constexpr intptr_t int32Min = std::numeric_limits<int32_t>::min();
// Used where the integer value carries a pointer, as for opcodes 42 and 69, so those rows log it
// as ptr.
const intptr_t ptrValue = reinterpret_cast<intptr_t> (testPtr);
// Puts high in the upper 32 bits. For example, wide (1, 5) is 4294967301, the value logged for
// handleVendorRequest.
constexpr intptr_t wide (int64_t high, int64_t low) { return intptr_t ((high << 32) | low); }

// Opcode 12 resumes for any nonzero value, including wide (1, 0), whose low half is zero. Opcode
// 24 reaches nothing for a size of 0, a negative size or one wider than 32 bits. Opcodes 23 and 24
// turn index 1 or 0 into true or false.
const OpcodeCase basicOpcodes[] = {
    { 0,  0, 0, 0.0f, 0, "onOpen()", 0 },
    { 1,  0, 0, 0.0f, 0, "onClose()", 0 },
    { 2,  0, 10, 0.0f, 0, "setProgramIndex(10)", 0 },
    { 2,  0, 11, 0.0f, 0, "", 0 },
    { 2,  0, -1, 0.0f, 0, "setProgramIndex(-1)", 0 },
    { 2,  0, int32Min, 0.0f, 0, "setProgramIndex(-2147483648)", 0 },
    { 2,  0, wide (1, 0), 0.0f, 0, "", 0 },
    { 2,  0, int32Min - 1, 0.0f, 0, "", 0 },
    { 3,  0, 0, 0.0f, -5, "getProgramIndex()", -5 },
    { 4,  0, 0, 0.0f, 0, "setProgramName(ptr)", 0 },
    { 5,  0, 0, 0.0f, 0, "getProgramName(ptr)", 0 },
    { 6,  3, 0, 0.0f, 0, "getParameterUnit(3,ptr)", 0 },
    { 7,  4, 0, 0.0f, 0, "getParameterValueText(4,ptr)", 0 },
    { 8,  5, 0, 0.0f, 0, "getParameterName(5,ptr)", 0 },
    { 10, 0, 0, 48000.0f, 0, "setSampleRate(48000)", 0 },
    { 11, 0, 512, 0.0f, 0, "setBlockSize(512)", 0 },
    { 12, 0, 0, 0.0f, 0, "onSuspend()", 0 },
    { 12, 0, 1, 0.0f, 0, "onResume()", 0 },
    { 12, 0, -1, 0.0f, 0, "onResume()", 0 },
    { 12, 0, wide (1, 0), 0.0f, 0, "onResume()", 0 },
    { 22, 0, 0, 0.0f, 0, "", 0x4E764566 },
    { 23, 1, 0, 0.0f, -3, "getStateChunk(ptr,true)", -3 },
    { 23, 0, 0, 0.0f, 9, "getStateChunk(ptr,false)", 9 },
    { 24, 1, 100, 0.0f, 7, "setStateChunk(ptr,100,true)", 7 },
    { 24, 0, 100, 0.0f, -7, "setStateChunk(ptr,100,false)", -7 },
    { 24, 1, 0, 0.0f, 7, "", 0 },
    { 24, 1, -5, 0.0f, 7, "", 0 },
    { 24, 1, wide (1, 16), 0.0f, 7, "", 0 },
    // Editor opcodes without an editor, and opcodes nobody handles.
    { 13, 0, 0, 0.0f, 1, "", 0 },
    { 14, 0, 0, 0.0f, 1, "", 0 },
    { 15, 0, 0, 0.0f, 1, "", 0 },
    { 19, 0, 0, 0.0f, 1, "", 0 },
    { 9,  0, 0, 0.0f, 1, "", 0 },
    { 16, 0, 0, 0.0f, 1, "", 0 },
    { 17, 0, 0, 0.0f, 1, "", 0 },
    { 18, 0, 0, 0.0f, 1, "", 0 },
    { 20, 0, 0, 0.0f, 1, "", 0 },
    { 21, 0, 0, 0.0f, 1, "", 0 },
    { -1, 0, 0, 0.0f, 1, "", 0 },
};

// Rows answering 5 but expecting 1 show results reduced to 0 or 1, while -2 rows pass through
// unchanged. Arguments are not always handed on as they arrive: opcode 29 with index 4 and value 2
// calls getProgramNameAt (2, 4, ptr), and wide (1, 9) reaches handleOpcode40 as 9.
const OpcodeCase extendedOpcodes[] = {
    { 25, 0, 0, 0.0f, -2, "handleOpcode25(ptr)", -2 },
    { 26, 3, 0, 0.0f, 5, "handleOpcode26(3)", 1 },
    { 27, 3, 0, 0.0f, 5, "handleOpcode27(3,ptr)", 1 },
    { 29, 4, 2, 0.0f, 5, "getProgramNameAt(2,4,ptr)", 1 },
    { 33, 1, 0, 0.0f, 5, "getInputProperties(1,ptr)", 1 },
    { 34, 1, 0, 0.0f, 0, "getOutputProperties(1,ptr)", 0 },
    { 35, 0, 0, 0.0f, -2, "getCategory()", -2 },
    { 38, 1, 9, 0.0f, 1, "handleOpcode38(ptr,9,true)", 1 },
    { 38, 0, -3, 0.0f, 0, "handleOpcode38(ptr,-3,false)", 0 },
    { 39, 0, 9, 0.0f, 1, "handleOpcode39(ptr,9)", 1 },
    { 40, 0, wide (1, 9), 0.0f, 1, "handleOpcode40(ptr,9)", 1 },
    { 41, 0, 0, 0.0f, 5, "handleOpcode41(ptr)", 1 },
    { 42, 0, ptrValue, 0.0f, 5, "setSpeakerLayouts(ptr,ptr)", 1 },
    { 44, 0, 2, 0.0f, 5, "setBypassed(true)", 1 },
    { 44, 0, 0, 0.0f, 0, "setBypassed(false)", 0 },
    { 45, 0, 0, 0.0f, 5, "getEffectName(ptr)", 1 },
    { 47, 0, 0, 0.0f, 5, "getVendorName(ptr)", 1 },
    { 48, 0, 0, 0.0f, 5, "getProductName(ptr)", 1 },
    { 49, 0, 0, 0.0f, -2, "getVendorVersion()", -2 },
    { 50, 2, wide (1, 5), 0.5f, wide (1, 5), "handleVendorRequest(2,4294967301,ptr,0.5)", wide (1, 5) },
    { 51, 0, 0, 0.0f, -2, "answerCapability(ptr)", -2 },
    { 52, 0, 0, 0.0f, -2, "getTailSamples()", -2 },
    { 56, 3, 0, 0.0f, 5, "handleOpcode56(3,ptr)", 1 },
    { 58, 0, 0, 0.0f, -2, "getVersionNumber()", -2 },
    { 62, 2, 0, 0.0f, -2, "handleOpcode62(2,ptr)", -2 },
    { 63, 2, 0, 0.0f, -2, "handleOpcode63(2,ptr)", -2 },
    { 64, 2, 0, 0.0f, -2, "handleOpcode64(2,ptr)", -2 },
    { 65, 2, 0, 0.0f, 5, "handleOpcode65(2)", 1 },
    { 66, 2, 0, 0.0f, 5, "handleOpcode66(2,ptr)", 1 },
    { 67, 0, 0, 0.0f, 5, "handleOpcode67()", 1 },
    { 68, 0, 0, 0.0f, 5, "handleOpcode68()", 1 },
    { 69, 0, ptrValue, 0.0f, 5, "getSpeakerLayouts(ptr,ptr)", 1 },
    { 70, 0, 0, 0.0f, -2, "handleOpcode70(ptr)", -2 },
    { 71, 0, 0, 0.0f, -2, "handleOpcode71()", -2 },
    { 72, 0, 0, 0.0f, -2, "handleOpcode72()", -2 },
    { 73, 0, wide (1, 9), 0.0f, -2, "handleOpcode73(9)", -2 },
    { 74, 0, 9, 0.25f, 5, "handleOpcode74(9,0.25)", 1 },
    { 75, 0, 0, 0.0f, -2, "handleOpcode75(ptr)", -2 },
    { 76, 0, 0, 0.0f, -2, "handleOpcode76(ptr)", -2 },
    { 77, 0, 9, 0.0f, 5, "handleOpcode77(9)", 1 },
    { 78, 0, 0, 0.0f, -2, "handleOpcode78()", -2 },
    { 79, 0, 0, 0.0f, -2, "handleOpcode79()", -2 },
    // Opcodes of the range that go on to the basic dispatcher, which answers 0.
    { 28, 0, 0, 0.0f, 5, "", 0 },
    { 30, 0, 0, 0.0f, 5, "", 0 },
    { 31, 0, 0, 0.0f, 5, "", 0 },
    { 32, 0, 0, 0.0f, 5, "", 0 },
    { 36, 0, 0, 0.0f, 5, "", 0 },
    { 37, 0, 0, 0.0f, 5, "", 0 },
    { 43, 0, 0, 0.0f, 5, "", 0 },
    { 46, 0, 0, 0.0f, 5, "", 0 },
    { 53, 0, 0, 0.0f, 5, "", 0 },
    { 54, 0, 0, 0.0f, 5, "", 0 },
    { 55, 0, 0, 0.0f, 5, "", 0 },
    { 57, 0, 0, 0.0f, 5, "", 0 },
    { 80, 0, 0, 0.0f, 5, "", 0 },
    { 100, 0, 0, 0.0f, 5, "", 0 },
    // Editor opcodes of the range without an editor.
    { 59, 0, 0, 0.0f, 5, "", 0 },
    { 60, 0, 0, 0.0f, 5, "", 0 },
    { 61, 0, 0, 0.0f, 5, "", 0 },
};

// The editor opcodes with an editor installed.
const OpcodeCase editorOpcodes[] = {
    { 13, 0, 0, 0.0f, 5, "getRect(ptr)", 1 },
    { 14, 0, 0, 0.0f, 5, "open(ptr)", 1 },
    { 14, 0, 0, 0.0f, 0, "open(ptr)", 0 },
    { 15, 0, 0, 0.0f, 5, "close()", 0 },
    { 19, 0, 0, 0.0f, 5, "idle()", 0 },
    { 59, 65, 0x1ff, 3.9f, 5, "onKeyDown(65,255,3)", 1 },
    { 60, 65, 0x141, 2.0f, 0, "onKeyUp(65,65,2)", 0 },
    { 61, 0, wide (1, 2), 0.0f, 5, "setKnobMode(2)", 1 },
    // The float is limited before it becomes an integer.
    { 59, 1, 0, std::nanf (""), 5, "onKeyDown(1,0,0)", 1 },
    { 59, 1, 0, HUGE_VALF, 5, "onKeyDown(1,0,255)", 1 },
    { 59, 1, 0, -HUGE_VALF, 5, "onKeyDown(1,0,0)", 1 },
    { 60, 1, 0, 1e20f, 5, "onKeyUp(1,0,255)", 1 },
    { 60, 1, 0, -1.5f, 5, "onKeyUp(1,0,255)", 1 },
};

// The log is passed apart from the callable because editor rows log on the editor while
// dispatching through the effect.
void expectDispatch (const OpcodeCase& c, CallLog& log, const std::function<intptr_t()>& dispatch)
{
    // Clearing matters because the basic test dispatches each row twice on one effect.
    log.calls.clear();
    log.answer = c.answer;
    EXPECT_EQ (dispatch(), c.result) << c;
    if (c.call[0] == 0)
        EXPECT_TRUE (log.calls.empty()) << c << " reached " << log.lastCall();
    else
        EXPECT_EQ (log.calls, std::vector<std::string> { c.call }) << c;
}
} // namespace

// A fresh effect per row keeps state such as the program index out of the next row.
TEST (Vst2Dispatch, BasicOpcodesThroughBothDispatchers)
{
    for (const auto& c : basicOpcodes)
    {
        RecordingEffect effect;
        // The qualified call bypasses virtual dispatch and runs the base dispatcher. The next line
        // goes through the derived one, which must give the same result and call.
        expectDispatch (c, effect, [&] { return effect.AudioEffect::dispatchOpcode (c.opcode, c.index, c.value, testPtr, c.opt); });
        expectDispatch (c, effect, [&] { return effect.dispatchOpcode (c.opcode, c.index, c.value, testPtr, c.opt); });
    }
}

// Opcodes the derived dispatcher does not take fall through to the basic one and answer 0,
// whatever the primed answer.
TEST (Vst2Dispatch, ExtendedOpcodesReachTheirOperationAndShapeTheAnswer)
{
    for (const auto& c : extendedOpcodes)
    {
        RecordingEffect effect;
        expectDispatch (c, effect, [&] { return effect.dispatchOpcode (c.opcode, c.index, c.value, testPtr, c.opt); });
    }
}

// The effect owns the new editor and deletes it. Rows show the value cut to its low byte (0x1ff
// gives 255, 0x141 gives 65) and the float truncated and limited (3.9 gives 3, NaN gives 0,
// HUGE_VALF gives 255).
TEST (Vst2Dispatch, EditorOpcodesReachTheInstalledEditor)
{
    for (const auto& c : editorOpcodes)
    {
        PlainEffect effect;
        auto* editor = new RecordingEditor;
        effect.setEditor (editor);
        EXPECT_EQ (effect.getEditor(), editor);
        expectDispatch (c, *editor, [&] { return effect.dispatchOpcode (c.opcode, c.index, c.value, testPtr, c.opt); });
    }
}

// A size of 100 with a null pointer still gives 0 and no call, though the answer is primed to 7.
TEST (Vst2Dispatch, SetChunkIgnoresNullData)
{
    RecordingEffect effect;
    effect.answer = 7;
    EXPECT_EQ (effect.dispatchOpcode (effectSetChunk, 0, 100, nullptr, 0.0f), 0);
    EXPECT_TRUE (effect.calls.empty());
}

// Every default here is given a null pointer. Most answer 0, but opcode 26 answers 1, 58 answers
// 2400, 63 answers -1, and 73 hands the value back (-9 gives -9).
TEST (Vst2Dispatch, DefaultOperationsAnswerThroughTheDispatcher)
{
    struct Case { int32_t opcode; intptr_t value; intptr_t result; };
    const Case cases[] = {
        { 3, 0, 0 }, { 23, 0, 0 }, { 24, 100, 0 }, { 25, 0, 0 }, { 26, 0, 1 }, { 27, 0, 0 },
        { 29, 0, 0 }, { 33, 0, 0 }, { 34, 0, 0 }, { 35, 0, 0 }, { 38, 0, 0 }, { 39, 0, 0 },
        { 40, 0, 0 }, { 41, 0, 0 }, { 42, 0, 0 }, { 44, 1, 0 }, { 45, 0, 0 }, { 47, 0, 0 },
        { 48, 0, 0 }, { 49, 0, 0 }, { 50, 0, 0 }, { 51, 0, 0 }, { 52, 0, 0 }, { 56, 0, 0 },
        { 58, 0, 2400 }, { 62, 0, 0 }, { 63, 0, -1 }, { 64, 0, 0 }, { 65, 0, 0 }, { 66, 0, 0 },
        { 67, 0, 0 }, { 68, 0, 0 }, { 70, 0, 0 }, { 71, 0, 0 }, { 72, 0, 0 }, { 73, -9, -9 },
        { 74, 0, 0 }, { 75, 0, 0 }, { 76, 0, 0 }, { 77, 0, 0 }, { 78, 0, 0 }, { 79, 0, 0 },
    };
    PlainEffect effect;
    for (const auto& c : cases)
        EXPECT_EQ (effect.dispatchOpcode (c.opcode, 0, c.value, nullptr, 0.0f), c.result) << "opcode " << c.opcode;
}

// Index 10 is taken and read back by opcode 3; index 11 is rejected and leaves 10 in place.
TEST (Vst2Dispatch, DefaultProgramAndTextOperations)
{
    PlainEffect effect;
    EXPECT_EQ (effect.dispatchOpcode (effectSetProgram, 0, 10, nullptr, 0.0f), 0);
    EXPECT_EQ (effect.dispatchOpcode (effectGetProgram, 0, 0, nullptr, 0.0f), 10);
    EXPECT_EQ (effect.dispatchOpcode (effectSetProgram, 0, 11, nullptr, 0.0f), 0);
    EXPECT_EQ (effect.getProgramIndex(), 10);

    // Opcodes 5 to 8 clear the buffer to an empty string; the second call with a null pointer only
    // has to return.
    for (int32_t opcode : { 5, 6, 7, 8 })
    {
        char text[8] = "xyz";
        effect.dispatchOpcode (opcode, 0, 0, text, 0.0f);
        EXPECT_STREQ (text, "") << "opcode " << opcode;
        effect.dispatchOpcode (opcode, 0, 0, nullptr, 0.0f);
    }

    // The sample rate arrives in the float argument, the block size in the integer value.
    effect.dispatchOpcode (effectSetSampleRate, 0, 0, nullptr, 96000.0f);
    effect.dispatchOpcode (effectSetBlockSize, 0, 64, nullptr, 0.0f);
    EXPECT_EQ (effect.getSampleRate(), 96000.0f);
    EXPECT_EQ (effect.getBlockSize(), 64);
}

// Clearing the bit again shows the category follows the current flags, not the ones at
// construction.
TEST (Vst2Dispatch, CategoryFollowsFlagBit8)
{
    PlainEffect effect;
    effect.setFlagBit8 (true);
    EXPECT_EQ (effect.dispatchOpcode (effectGetCategory, 0, 0, nullptr, 0.0f), 2);
    effect.setFlagBit8 (false);
    EXPECT_EQ (effect.dispatchOpcode (effectGetCategory, 0, 0, nullptr, 0.0f), 0);
}

// The integer value carries the address of the input pointer and ptr the address of the output
// pointer; the default writes nullptr through both.
TEST (Vst2Dispatch, DefaultGetSpeakerLayoutsClearsBothPointers)
{
    PlainEffect effect;
    SpeakerLayout dummy {};
    SpeakerLayout* input = &dummy;
    SpeakerLayout* output = &dummy;
    EXPECT_EQ (effect.dispatchOpcode (effectGetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&input), &output, 0.0f), 0);
    EXPECT_EQ (input, nullptr);
    EXPECT_EQ (output, nullptr);
    EXPECT_EQ (effect.dispatchOpcode (effectGetSpeakerLayouts, 0, 0, nullptr, 0.0f), 0);
}
