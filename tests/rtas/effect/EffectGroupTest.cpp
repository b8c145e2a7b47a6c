// The effect group and its real-time types as a host meets them through the
// routine selectors: identity, properties, stems, finding the type a host's
// plug-in record names, and the instances' master bypass, texts and meters.

#include "formats/rtas/process/ControlSurfaceTokens.h"
#include "tests/rtas/effect/EffectTestSupport.h"
#include "hosts/rtas/DSIStandIn.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rtas;
using namespace rtas_test;

namespace
{
// Adds nothing to WithEffectPlugIn; it gives the group's tests a name of their own.
class EffectGroup : public WithEffectPlugIn
{
};

std::string lengthPrefixed (const std::vector<uint8_t>& buffer)
{
    // The name selectors write length-prefixed text at the buffer's start, and characters turns it
    // into a std::string for comparison.
    return characters (buffer.data());
}
} // namespace

TEST_F (EffectGroup, AnswersItsIdentityAndNamesWithinTheHostsLength)
{
    EXPECT_EQ (effectGroup().GetGroupVersion(), 0x00010002);
    EXPECT_EQ (HostCall (75), 3);

    struct NameCase
    {
        uint32_t selector, typeId;
        int32_t length;
        std::string expected;
    };
    // With room for 31 the stereo type gives its full name, and room for 3 cuts the group name to
    // "Bra". With 9 the mono type answers "ORQ-310", a shorter name that fits rather than the long
    // one cut. An unknown type id still gets a name, cut to 4. A length of 1000 writes just the
    // name.
    for (const auto& c : { NameCase { 12, 0, 31, "Brastow" }, NameCase { 12, 0, 3, "Bra" },
                           NameCase { 5, kStereoEffect, 31, "Brastow ORQ-310" },
                           NameCase { 5, kMonoEffect, 9, "ORQ-310" },
                           NameCase { 5, orq::fourCC ("????"), 4, "ORQ-" },
                           NameCase { 5, kStereoEffect, 1000, "Brastow ORQ-310" } })
    {
        // Prefilling with 0xEE makes any byte the selector skipped stand out from a written one.
        std::vector<uint8_t> buffer (256, 0xEE);
        if (c.selector == 12)
            EXPECT_EQ (HostCall (12, c.length, buffer.data()), 0);
        else
            EXPECT_EQ (HostCall (5, c.typeId, c.length, buffer.data()), 0);
        EXPECT_EQ (lengthPrefixed (buffer), c.expected) << c.selector << " " << c.length;
    }

    std::vector<uint8_t> untouched (8, 0xEE);
    // A negative length writes nothing: all 8 bytes stay 0xEE for both name selectors.
    EXPECT_EQ (HostCall (12, int32_t (-1), untouched.data()), 0);
    EXPECT_EQ (HostCall (5, kStereoEffect, int32_t (-5), untouched.data()), 0);
    EXPECT_EQ (untouched, std::vector<uint8_t> (8, 0xEE));

    uint32_t manufacturer = 0, product = 0, type = 0;
    // Index 2 answers the mono type's ids, and index 3 has no type, so it is refused.
    EXPECT_EQ (HostCall (6, int32_t (2), &manufacturer, &product, &type), 0);
    EXPECT_EQ (manufacturer, kManufacturer);
    EXPECT_EQ (product, kProduct);
    EXPECT_EQ (type, kMonoEffect);
    EXPECT_EQ (HostCall (6, int32_t (3), &manufacturer, &product, &type), kErrUnknownProcessType);

    // Each type sees the host context the host gives the group.
    int hostContext = 0;
    // The group keeps the pointer the host passes, and each type's group context holds it as an
    // integer.
    EXPECT_EQ (HostCall (38, static_cast<void*> (&hostContext)), 0);
    auto* linked = effectGroup().effectType (kMonoEffect).GetGroupContext();
    ASSERT_NE (linked, nullptr);
    EXPECT_EQ (*linked, reinterpret_cast<uintptr_t> (&hostContext));

    char path[256];
    // PlugInPath writes a C string into the caller's array, with no length passed.
    effectGroup().PlugInPath (path);
    EXPECT_STREQ (path, "Plug-Ins/Brastow/Brastow ORQ-310/2");
    // The base name is a length-prefixed text, and the instance's name on the
    // control surfaces is built from it.
    Str255 baseName {};
    // The base name is the same path as PlugInPath, held as a length byte followed by the
    // characters.
    EXPECT_EQ (effect (createEffect()).GetBaseName (baseName), 0);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (baseName + 1), baseName[0]), path);
    Str255 instanceName {};
    // Instance 0's name is the base name followed by "/Inst0".
    BuildInstanceName (baseName, 0, instanceName);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (instanceName + 1), instanceName[0]),
               "Plug-Ins/Brastow/Brastow ORQ-310/2/Inst0");

    // Type events reach the instance's hook; an instance that does not exist is reported.
    EventRecord event {};
    // The instance created for the base name answers as 1; instance 2 was never made.
    EXPECT_EQ (HostCall (15, kStereoEffect, int32_t (1), &event), 0);
    EXPECT_EQ (HostCall (15, kStereoEffect, int32_t (2), &event), kErrUnknownInstance);
}

TEST_F (EffectGroup, AnswersPropertiesFromItsFeaturesAndTheType)
{
    // incoming is put in the value before the call, value is what it holds afterwards, and result
    // is the selector's return.
    struct PropertyCase
    {
        const char* what;
        uint32_t typeId;
        int32_t property, incoming;
        int32_t value, result;
    };
    // Property 28 answers 2 only for the kMidi chunk kind. Property 14 is answered for any type
    // id, even an unknown one, while property 8 on an unknown type returns kErrUnknownProcessType.
    // A property the type lacks, or an unknown type, sets an incoming 7 to 0.
    const PropertyCase cases[] {
        { "midi chunk kind", kStereoEffect, 28, int32_t (kMidi), 2, 0 },
        { "other chunk kind", kStereoEffect, 28, int32_t (kElck), 0, 0 },
        { "group feature", kStereoEffect, 14, 0, 1, 0 },
        { "feature of an unknown type", orq::fourCC ("Nope"), 14, 0, 1, 0 },
        { "property 21", kStereoEffect, 21, 0, 513, 0 },
        { "host processing", kMonoEffect, 32, 0, 6, 0 },
        { "stem formats", kMonoEffect, 29, 0, 1, 0 },
        { "added property", kStereoEffect, 48, 0, 1, 0 },
        { "initial property", kStereoEffect, 7, 0, 1, 0 },
        { "no side chain", kStereoEffect, 5, 0, 0, 0 },
        { "absent property", kStereoEffect, 41, 7, 0, 0 },
        { "unknown type", orq::fourCC ("Nope"), 8, 7, 0, kErrUnknownProcessType },
    };
    for (const auto& c : cases)
    {
        int32_t value = c.incoming;
        EXPECT_EQ (HostCall (93, c.typeId, c.property, &value), c.result) << c.what;
        EXPECT_EQ (value, c.value) << c.what;
    }

    // The side-chain input follows the main inputs; auxiliary stems bring their companions.
    auto& stereo = effectGroup().effectType (kStereoEffect);
    // Adding 5 turns its answer from 0 to 3, and adding 41 turns it from 0 to 1.
    stereo.AddPropertyID (5);
    stereo.AddPropertyID (41);
    int32_t value = 0;
    for (auto [property, expected] : { std::pair { 5, 3 }, { 30, 1 }, { 38, 1 }, { 41, 1 } })
    {
        EXPECT_EQ (HostCall (93, kStereoEffect, property, &value), 0);
        EXPECT_EQ (value, expected) << property;
    }
}

TEST_F (EffectGroup, AnswersChannelsAndStemFormatsOfEachLayout)
{
    struct StemCase
    {
        uint32_t typeId;
        int16_t channels;
        int32_t format;
    };
    for (const auto& c : { StemCase { kStereoEffect, 2, 1 }, StemCase { kMonoEffect, 1, 0 } })
    {
        int16_t inputs = 0, outputs = 0;
        // The third format starts at 7, so reading 0 shows the selector wrote it.
        SFicPlugInStemFormats formats { { 7, 7, 7 } };
        // An index of -1 asks the type itself rather than an instance.
        EXPECT_EQ (HostCall (10, c.typeId, int32_t (-1), &inputs), 0);
        EXPECT_EQ (HostCall (17, c.typeId, int32_t (-1), &outputs), 0);
        EXPECT_EQ (HostCall (137, c.typeId, int32_t (0), &formats), 0);
        EXPECT_EQ (inputs, c.channels);
        EXPECT_EQ (outputs, c.channels);
        EXPECT_EQ (formats.formats[0], c.format);
        EXPECT_EQ (formats.formats[1], c.format);
        EXPECT_EQ (formats.formats[2], 0);

        const auto index = createEffect (c.typeId);
        // An instance answers the same input count as its type, yet reports no stems for selector
        // 158.
        EXPECT_EQ (HostCall (10, c.typeId, index, &inputs), 0);
        EXPECT_EQ (inputs, c.channels);
        int32_t stems = -1;
        EXPECT_EQ (HostCall (158, c.typeId, index, &stems), 0);
        EXPECT_EQ (stems, 0);
    }
}

TEST_F (EffectGroup, FindsTheTypeOfASpecificationOrLeavesTheRecordAsItWas)
{
    struct SpecCase
    {
        const char* what;
        uint32_t manufacturer, typeId;
        int32_t a, b;
        int32_t result;
        // Any other value is the type the record must name afterwards, along with the group's
        // manufacturer and product.
        uint32_t foundType;   // 0: the record is left as the host passed it
    };
    // Positive counts pick the type by layout whatever type the record names, so mono with 2, 2
    // finds stereo. -3, 3 keeps the named type. Counts of 1 in and 2 out, 3 each or 0 inputs match
    // nothing.
    const SpecCase cases[] {
        { "stereo", kManufacturer, kMonoEffect, 2, 2, 0, kStereoEffect },
        { "mono", kManufacturer, kStereoEffect, 1, 1, 0, kMonoEffect },
        { "named type's layout", kManufacturer, kMonoEffect, -3, 3, 0, kMonoEffect },
        { "mono in, stereo out", kManufacturer, kStereoEffect, 1, 2, kErrNoMatchingType, 0 },
        { "more than stereo", kManufacturer, kStereoEffect, 3, 3, kErrNoMatchingType, 0 },
        { "no channels", kManufacturer, kStereoEffect, 0, 2, kErrNoMatchingType, 0 },
        { "other category", kManufacturer, kStereoEffect, -3, 0, kErrNoMatchingType, 0 },
        { "other manufacturer", orq::fourCC ("Othr"), kStereoEffect, 2, 2, kErrNoMatchingType, 0 },
        { "unknown type", kManufacturer, orq::fourCC ("Nope"), 2, 2, kErrUnknownProcessType, 0 },
    };
    for (const auto& c : cases)
    {
        SFicPlugInSpec spec;
        // Filling the whole record with 0xEE lets memcmp prove an unmatched call changed no byte.
        std::memset (&spec, 0xEE, sizeof (spec));
        spec.manufacturerId = c.manufacturer;
        // "Prod" is replaced by kProduct when a type is found.
        spec.productId = orq::fourCC ("Prod");
        spec.typeId = c.typeId;
        const auto passed = spec;

        EXPECT_EQ (HostCall (68, &spec, c.a, c.b), c.result) << c.what;
        if (c.foundType == 0)
        {
            EXPECT_EQ (std::memcmp (&spec, &passed, sizeof (spec)), 0) << c.what;
            continue;
        }
        EXPECT_EQ (spec.typeId, c.foundType) << c.what;
        EXPECT_EQ (spec.productId, kProduct) << c.what;
        EXPECT_EQ (spec.manufacturerId, kManufacturer) << c.what;
    }
}

TEST_F (EffectGroup, FindsTheTypeOfStemFormats)
{
    struct StemsCase
    {
        int32_t category, inputs, outputs, inputFormat, outputFormat;
        uint32_t foundType;   // 0: none, the record left as it was
    };
    // Only category 3 with the counts and formats the types themselves answer (2, 2, 1, 1 and 1,
    // 1, 0, 0) finds a type. Mixed counts, category 0 or formats of -1 fail and leave the record
    // as it was.
    for (const auto& c : { StemsCase { 3, 2, 2, 1, 1, kStereoEffect }, StemsCase { 3, 1, 1, 0, 0, kMonoEffect },
                           StemsCase { 3, 1, 2, 0, 1, 0 }, StemsCase { 0, 2, 2, 1, 1, 0 },
                           StemsCase { 3, 2, 2, -1, -1, 0 } })
    {
        SFicPlugInSpec spec;
        std::memset (&spec, 0xEE, sizeof (spec));
        spec.manufacturerId = kManufacturer;
        spec.typeId = kStereoEffect;
        const auto passed = spec;
        EXPECT_EQ (HostCall (138, &spec, c.category, c.inputs, c.outputs, c.inputFormat, c.outputFormat),
                   c.foundType != 0 ? 0 : kErrNoMatchingType);
        if (c.foundType != 0)
            EXPECT_EQ (spec.typeId, c.foundType);
        else
            EXPECT_EQ (std::memcmp (&spec, &passed, sizeof (spec)), 0);
    }
}

TEST_F (EffectGroup, BypassGoesThroughTheMasterBypassControl)
{
    const auto index = createEffect();
    int32_t bypassIndex = -1;
    // The master bypass is reported as control kBypass.
    EXPECT_EQ (HostCall (132, kStereoEffect, index, &bypassIndex), 0);
    EXPECT_EQ (bypassIndex, int32_t (kBypass));

    struct BypassCase
    {
        int32_t flag;
        int32_t value;
        uint8_t bypassed;
    };
    // Setting bypass drives the control to INT32_MAX and clearing it to INT32_MIN. 0x100, whose
    // low byte is 0, still bypasses, so the whole flag is tested.
    for (const auto& c : { BypassCase { 1, INT32_MAX, 1 }, BypassCase { 0, INT32_MIN, 0 },
                           BypassCase { 0x100, INT32_MAX, 1 } })
    {
        EXPECT_EQ (HostCall (39, kStereoEffect, index, int32_t (0), c.flag), 0);
        EXPECT_EQ (controlValue (index, kBypass), c.value);
        uint8_t bypassed = 0xEE;
        EXPECT_EQ (HostCall (51, kStereoEffect, index, int32_t (0), &bypassed), 0);
        EXPECT_EQ (bypassed, c.bypassed);
    }

    // Around 0: the real-time part bypasses only above it, while the answer
    // to the host counts the upper half of the range from 0 on.
    struct ValueCase
    {
        int32_t value;
        bool bypassState;
        uint8_t answered;
    };
    for (const auto& c : { ValueCase { -1, false, 0 }, ValueCase { 0, false, 1 }, ValueCase { 1, true, 1 } })
    {
        // Selector 99 sets the control's value directly instead of going through the bypass flag.
        EXPECT_EQ (HostCall (99, kStereoEffect, index, int32_t (kBypass), c.value), 0);
        EXPECT_EQ (effect (index).IsBypassStateSet(), c.bypassState) << c.value;
        uint8_t bypassed = 0xEE;
        EXPECT_EQ (HostCall (51, kStereoEffect, index, int32_t (0), &bypassed), 0);
        EXPECT_EQ (bypassed, c.answered) << c.value;
    }
}

TEST_F (EffectGroup, RefusesKeyedTextsAndMetersItDoesNotHave)
{
    const auto index = createEffect (kMonoEffect);
    std::vector<uint8_t> text (256, 0xEE);
    // Neither key has a text, and the refused calls leave every byte of the buffer at 0xEE.
    EXPECT_EQ (HostCall (108, kMonoEffect, index, int32_t (1), text.data()), kErrNotInList);
    EXPECT_EQ (HostCall (108, kMonoEffect, index, int32_t (2), text.data()), kErrNotInList);
    EXPECT_EQ (text, std::vector<uint8_t> (256, 0xEE));

    int32_t meters = -1, value = 77;
    EXPECT_EQ (HostCall (53, kMonoEffect, index, &meters), 0);
    EXPECT_EQ (meters, 0);
    // With no meters, every index is out of the list, 0 and -1 included, and value keeps its 77.
    for (int32_t meter : { 0, 1, 2, -1 })
        EXPECT_EQ (HostCall (54, kMonoEffect, index, meter, &value), kErrIndexOutOfList) << meter;
    EXPECT_EQ (value, 77);
    auto orientation = EMeterOrientation (9);
    EXPECT_EQ (HostCall (146, kMonoEffect, index, int32_t (1), &orientation), kErrIndexOutOfList);
    uint8_t clipped = 0xEE;
    // With no meters, the clip state answers 0, and clearing clips with selector 150 still
    // succeeds.
    EXPECT_EQ (HostCall (149, kMonoEffect, index, &clipped), 0);
    EXPECT_EQ (clipped, 0);
    EXPECT_EQ (HostCall (150, kMonoEffect, index), 0);
}

// A type run on DSP cards rather than by the host: its processing value is
// the one set for the card found.
class CardEffectType : public CEffectTypeRTAS
{
public:
    CardEffectType() : CEffectTypeRTAS (orq::fourCC ("jcac"))
    {
        // Category 0 marks a type that does not process in the host, so its processing value comes
        // from the card values set below.
        typeCategory = 0;
        SetProperty32ForHost (6);
        // Values are set for card types 21, 26 and 18, and through 29 in each case of the test.
        SetProperty32ForCard (21, 21);
        SetProperty32ForCard (26, 26);
        SetProperty32ForCard (18, 18);
        SetProperty32ForCard (5, 5);   // no such card type: not kept
    }
};

TEST_F (EffectGroup, OnDSPCardsProcessingTakesTheValueOfTheCardFound)
{
    struct CardCase
    {
        const char* what;
        std::vector<int32_t> cards;
        bool dsp321;
        int32_t valueFor29;
        int32_t expected;
    };
    // Card 26 wins over 21 whichever was added first. A TDM2 card whose DSP has the DSP321 bit
    // takes the value set for 29, but falls back to card 26's value when 29's value is 1. With no
    // card, the caller's 77 stays.
    const CardCase cases[] {
        { "no card: left as it was", {}, false, 29, 77 },
        { "card 21", { 21 }, false, 29, 21 },
        { "card 26 before 21", { 21, 26 }, false, 29, 26 },
        { "TDM2 with a DSP321 chip", { 26 }, true, 29, 29 },
        { "TDM2 with a DSP321 chip, its value unset", { 26 }, true, 1, 26 },
    };
    for (const auto& c : cases)
    {
        auto& dsi = rtas_host::TheDSI();
        // The DSI keeps its cards between calls, so each case starts from an empty one.
        dsi.reset();
        for (auto cardType : c.cards)
            dsi.addCard (cardType);
        if (c.dsp321)
            dsi.dsp (0)->coreType |= dsi::kCoreTypeDSP321Bit;

        CardEffectType type;
        type.SetProperty32ForCard (29, c.valueFor29);
        int32_t value = 77;
        EXPECT_EQ (type.GetTypeProperty (CEffectType::kProperty32, &value), 0) << c.what;
        EXPECT_EQ (value, c.expected) << c.what;
        EXPECT_EQ (type.GetProperty32ForCard (18), 18);
        // Card type 5 was never kept, so asking for it answers 1.
        EXPECT_EQ (type.GetProperty32ForCard (5), 1);
    }
    // The cards of the last case are cleared so later tests see none.
    rtas_host::TheDSI().reset();
}
