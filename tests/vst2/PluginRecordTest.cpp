/*
 * Checks the VstPluginRecord an AudioEffect fills, reading raw bytes at fixed offsets. It covers
 * the defaults the constructor writes, the setters and flag setters that write single fields, and
 * that each function entry of the record reaches the owning effect. It also checks ownership:
 * closing through the dispatcher entry deletes the effect and its editor, and installing a new
 * editor deletes the old one.
 */
#include "tests/vst2/TestEffects.h"

#include "platform/FourCC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace vst2test;

namespace
{
// memcpy reads a T at any byte offset without alignment or aliasing trouble.
template <typename T>
T readAt (const VstPluginRecord* record, size_t offset)
{
    T value;
    std::memcpy (&value, reinterpret_cast<const uint8_t*> (record) + offset, sizeof (T));
    return value;
}

// True when all size bytes starting at offset are zero.
bool allZero (const VstPluginRecord* record, size_t offset, size_t size)
{
    const auto* bytes = reinterpret_cast<const uint8_t*> (record) + offset;
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}
} // namespace

TEST (Vst2PluginRecord, ConstructorFillsTheRecordByOffset)
{
    // The two counts passed to the constructor land at offsets 40 and 44.
    PlainEffect effect (nullptr, 11, 30);
    const VstPluginRecord* record = effect.getPluginRecord();

    EXPECT_EQ (readAt<uint32_t> (record, 0), orq::fourCC ("VstP"));
    EXPECT_EQ (readAt<int32_t> (record, 40), 11);
    EXPECT_EQ (readAt<int32_t> (record, 44), 30);
    EXPECT_EQ (readAt<int32_t> (record, 48), 1);
    EXPECT_EQ (readAt<int32_t> (record, 52), 2);
    EXPECT_EQ (readAt<int32_t> (record, 56), 0x10);
    EXPECT_EQ (readAt<int32_t> (record, 80), 0);
    EXPECT_EQ (readAt<int32_t> (record, 84), 0);
    EXPECT_EQ (readAt<int32_t> (record, 88), 0);
    EXPECT_EQ (readAt<float> (record, 92), 1.0f);
    // Offset 96 holds the owning effect.
    EXPECT_EQ (readAt<AudioEffect*> (record, 96), &effect);
    EXPECT_EQ (readAt<uint32_t> (record, 112), orq::fourCC ("NoEf"));
    EXPECT_EQ (readAt<int32_t> (record, 116), 1);

    // The entries sit eight bytes apart, each pointer-sized, and all must be filled.
    for (size_t offset : { 8, 16, 24, 32, 120, 128 })
        EXPECT_NE (readAt<void*> (record, offset), nullptr) << "entry at " << offset;

    // The ranges between the filled fields must stay zero.
    EXPECT_TRUE (allZero (record, 4, 4));
    EXPECT_TRUE (allZero (record, 60, 20));
    EXPECT_TRUE (allZero (record, 104, 8));
    EXPECT_TRUE (allZero (record, 136, 56));

    // Constructor defaults: 44100, 1024, program 0 and no editor.
    EXPECT_EQ (effect.getSampleRate(), 44100.0f);
    EXPECT_EQ (effect.getBlockSize(), 1024);
    EXPECT_EQ (effect.getProgramIndex(), 0);
    EXPECT_EQ (effect.getEditor(), nullptr);
}

TEST (Vst2PluginRecord, SettersWriteTheirOffset)
{
    // Each setter is called through a member pointer with a negative value, so the full signed
    // value must land at its offset.
    struct Case { const char* name; void (AudioEffect::*setter) (int32_t); size_t offset; };
    const Case cases[] = {
        { "setUniqueId",      &AudioEffect::setUniqueId,      112 },
        { "setInputCount",    &AudioEffect::setInputCount,    48 },
        { "setOutputCount",   &AudioEffect::setOutputCount,   52 },
        { "setInitialDelay",  &AudioEffect::setInitialDelay,  80 },
        { "setRecordValue84", &AudioEffect::setRecordValue84, 84 },
        { "setRecordValue88", &AudioEffect::setRecordValue88, 88 },
    };
    for (const auto& c : cases)
    {
        PlainEffect effect;
        (effect.*c.setter) (-123456);
        EXPECT_EQ (readAt<int32_t> (effect.getPluginRecord(), c.offset), -123456) << c.name;
    }
}

TEST (Vst2PluginRecord, FlagSettersSetAndClearOneBit)
{
    struct Case { const char* name; void (AudioEffectX::*setter) (bool); int32_t mask; };
    const Case cases[] = {
        { "setFlagBit1",  &AudioEffectX::setFlagBit1,  0x2 },
        { "setFlagBit2",  &AudioEffectX::setFlagBit2,  0x4 },
        { "setFlagBit3",  &AudioEffectX::setFlagBit3,  0x8 },
        { "setFlagBit4",  &AudioEffectX::setFlagBit4,  0x10 },
        { "setFlagBit5",  &AudioEffectX::setFlagBit5,  0x20 },
        { "setFlagBit8",  &AudioEffectX::setFlagBit8,  0x100 },
        { "setFlagBit9",  &AudioEffectX::setFlagBit9,  0x200 },
        { "setFlagBit10", &AudioEffectX::setFlagBit10, 0x400 },
        { "setFlagBit11", &AudioEffectX::setFlagBit11, 0x800 },
        { "setFlagBit12", &AudioEffectX::setFlagBit12, 0x1000 },
    };
    for (const auto& c : cases)
    {
        PlainEffect effect;
        // Bits outside those tested are preset, so setting and clearing must change only the mask;
        // setFlagBit8 gives 0x100, which is 1 << 8.
        const int32_t others = 0x7fff0000;
        effect.getPluginRecord()->flags = others;
        (effect.*c.setter) (true);
        EXPECT_EQ (effect.getPluginRecord()->flags, others | c.mask) << c.name;
        (effect.*c.setter) (false);
        EXPECT_EQ (effect.getPluginRecord()->flags, others) << c.name;
    }
}

TEST (Vst2PluginRecord, SetBlockSizeAndSampleRateStoresBoth)
{
    PlainEffect effect;
    effect.setBlockSizeAndSampleRate (256, 88200.0f);
    EXPECT_EQ (effect.getBlockSize(), 256);
    EXPECT_EQ (effect.getSampleRate(), 88200.0f);
}

TEST (Vst2EntryPoints, EachEntryReachesTheOwningEffect)
{
    float* floats[1] = {};
    double* doubles[1] = {};
    struct Case
    {
        const char* call;
        intptr_t answer;
        std::function<intptr_t (VstPluginRecord*)> enter;
        intptr_t result;
    };
    // Each entry is called with only the record and must reach the matching operation. For
    // example, getParameterValue answering 1 comes back as 1.0, times 100 gives 100.
    const Case cases[] = {
        { "getProgramIndex()", 4, [] (VstPluginRecord* r) { return r->dispatcher (r, effectGetProgram, 0, 0, nullptr, 0.0f); }, 4 },
        { "handleVendorRequest(1,2,ptr,0.5)", -9, [] (VstPluginRecord* r) { return r->dispatcher (r, effectVendorRequest, 1, 2, testPtr, 0.5f); }, -9 },
        { "processAccumulate(other,other,64)", 0, [&] (VstPluginRecord* r) { r->processAccumulating (r, floats, floats, 64); return intptr_t (0); }, 0 },
        { "setParameterValue(3,0.25)", 0, [] (VstPluginRecord* r) { r->setParameter (r, 3, 0.25f); return intptr_t (0); }, 0 },
        { "getParameterValue(7)", 1, [] (VstPluginRecord* r) { return intptr_t (r->getParameter (r, 7) * 100); }, 100 },
        { "processFloatBlock(other,other,32)", 0, [&] (VstPluginRecord* r) { r->processFloat (r, floats, floats, 32); return intptr_t (0); }, 0 },
        { "processDoubleBlock(other,other,16)", 0, [&] (VstPluginRecord* r) { r->processDouble (r, doubles, doubles, 16); return intptr_t (0); }, 0 },
    };
    for (const auto& c : cases)
    {
        RecordingEffect effect;
        effect.answer = c.answer;
        EXPECT_EQ (c.enter (effect.getPluginRecord()), c.result) << c.call;
        EXPECT_EQ (effect.calls, std::vector<std::string> { c.call });
    }
}

namespace
{
class DeletionWatchingEffect : public RecordingEffect
{
public:
    // Keeps a reference to the caller's flag, so deletion can be seen after the object is gone.
    explicit DeletionWatchingEffect (bool& deletedFlag) : deleted (deletedFlag) {}
    ~DeletionWatchingEffect() override { deleted = true; }
    bool& deleted;
};

class DeletionWatchingEditor : public EffectEditor
{
public:
    explicit DeletionWatchingEditor (bool& deletedFlag) : deleted (deletedFlag) {}
    ~DeletionWatchingEditor() override { deleted = true; }
    bool& deleted;
};
} // namespace

TEST (Vst2EntryPoints, CloseThroughTheDispatcherEntryDeletesTheEffectAndItsEditor)
{
    bool effectDeleted = false, editorDeleted = false;
    auto* effect = new DeletionWatchingEffect (effectDeleted);
    effect->setEditor (new DeletionWatchingEditor (editorDeleted));
    // The close operation answers 0, yet the entry returns 1.
    effect->answer = 0;

    VstPluginRecord* record = effect->getPluginRecord();
    // Neither record nor effect may be used after this call.
    EXPECT_EQ (record->dispatcher (record, effectClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_TRUE (effectDeleted);
    EXPECT_TRUE (editorDeleted);
}

TEST (Vst2EntryPoints, ReplacingTheEditorDeletesTheOldOne)
{
    bool firstDeleted = false, secondDeleted = false;
    {
        PlainEffect effect;
        effect.setEditor (new DeletionWatchingEditor (firstDeleted));
        // The second editor deletes the first at once; it goes itself when the effect ends with
        // the block.
        effect.setEditor (new DeletionWatchingEditor (secondDeleted));
        EXPECT_TRUE (firstDeleted);
        EXPECT_FALSE (secondDeleted);
    }
    EXPECT_TRUE (secondDeleted);
}
