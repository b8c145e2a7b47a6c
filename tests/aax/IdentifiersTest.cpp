// The identifiers as the host and this library know them, as text.
#include "formats/aax/AAX_Identifiers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{
// Pairs a name in kAAXIdentifierTable with the braced text its identifier must match.
struct IdentifierText
{
    const char* name;
    const char* text;
};

// Has one row for each table entry. MatchTheirTextForm also compares the two sizes, so a table
// entry that has no row here fails the test.
const IdentifierText kExpected[] {
    { "kAAXIID_ACFUnknown", "{00000000-0000-0000-C000-000000000046}" },
    { "kAAXIID_PlugInDefinition", "{00EEF015-7FD0-11D6-8485-00306542A024}" },
    { "kAAXIID_ComponentFactory", "{382B6A96-7FD0-11D6-BCFE-00306542A024}" },
    { "kAAXCLSID_HostServices", "{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}" },
    { "kAAXIID_HostServices", "{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}" },
    { "kAAXCLSID_Collection", "{89882C2D-77BC-42EF-707B-7981B7BD0CCA}" },
    { "kAAXIID_Collection", "{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}" },
    { "kAAXCLSID_EffectDescriptor", "{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}" },
    { "kAAXIID_EffectDescriptor", "{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}" },
    { "kAAXIID_EffectDescriptorV2", "{41ECCC52-416B-4072-84BD-40B05210A74C}" },
    { "kAAXCLSID_ComponentDescriptor", "{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}" },
    { "kAAXIID_ComponentDescriptor", "{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}" },
    { "kAAXIID_ComponentDescriptorV2", "{1895259E-AAA9-4F0F-A985-149837B76F89}" },
    { "kAAXCLSID_PropertyMap", "{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}" },
    { "kAAXIID_PropertyMap", "{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}" },
    { "kAAXIID_PropertyMapV2", "{7177DF80-7C9C-11E2-B92A-0800200C9A66}" },
    { "kAAXIID_AutomationDelegate", "{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}" },
    { "kAAXIID_Controller", "{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}" },
    { "kAAXIID_ControllerV2", "{4C59AA0E-D7C0-4205-8B6C-32468D42D202}" },
    { "kAAXIID_Transport", "{5CEE4EF4-6337-4359-B63B-FE58DC36543A}" },
    { "kAAXIID_TransportV2", "{203CBD9F-982C-4FE6-A827-07480257AEC3}" },
    { "kAAXIID_ViewContainer", "{22DA0BBC-D550-4D5E-8CC6-734483B8837F}" },
    { "kAAXIID_EffectParameters", "{964E333D-334C-533F-C2C7-3834C3C23E3E}" },
    { "kAAXIID_EffectParametersV2", "{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}" },
    { "kAAXIID_EffectGUI", "{964E323D-424C-5E1A-2227-282423222E1E}" },};

// Splits braced text into the four parts of an acfIID. For example,
// "{12345678-9ABC-DEF0-1122-334455667788}" gives data1 0x12345678, data2 0x9ABC, data3 0xDEF0 and
// data4 bytes 11 22 33 44 55 66 77 88.
acfIID parse (const std::string& text)
{
    unsigned d1 = 0, d2 = 0, d3 = 0, b[8] {};
    // The fourth group is read as two separate bytes, not as one 16-bit number. This puts its
    // bytes at data4[0] and data4[1], in the order they are written.
    const int read = std::sscanf (text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3,
                                  &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]);
    // Malformed text fails the test but still returns a value. Any fields that were not read stay
    // zero.
    EXPECT_EQ (read, 11) << text;
    // Each %4x field reads at most four hex digits, so narrowing it to uint16_t loses nothing.
    acfIID id { d1, uint16_t (d2), uint16_t (d3), {} };
    for (int i = 0; i < 8; ++i)
        id.data4[i] = uint8_t (b[i]);
    return id;
}

// Scans the table in order and compares names as strings. It returns the first entry whose name
// matches, or null when none does.
const AAX_NamedIdentifier* find (const char* name)
{
    for (auto& entry : kAAXIdentifierTable)
        if (std::string (entry.name) == name)
            return &entry;
    return nullptr;
}
} // namespace

TEST (AaxIdentifiers, MatchTheirTextForm)
{
    for (auto& expected : kExpected)
    {
        const auto* entry = find (expected.name);
        // ASSERT ends this test on a missing name, so the null entry is never dereferenced.
        ASSERT_NE (entry, nullptr) << expected.name;
        EXPECT_EQ (entry->identifier, parse (expected.text)) << expected.name;
    }
    // Comparing sizes catches table entries that no expected row names.
    EXPECT_EQ (std::size (kAAXIdentifierTable), std::size (kExpected));
}

TEST (AaxIdentifiers, AreDistinctAndCompareFieldByField)
{
    // std::set needs an ordering on acfIID. insert returns false in .second when an equal
    // identifier is already present, and the message then names the entry that repeats it.
    std::set<acfIID> distinct;
    for (auto& entry : kAAXIdentifierTable)
        EXPECT_TRUE (distinct.insert (entry.identifier).second) << entry.name;

    // Flipping only the lowest bit of the last byte shows that equality looks at every byte of
    // data4, not just the leading fields.
    auto changed = kAAXIID_Controller;
    changed.data4[7] ^= 1;
    EXPECT_NE (changed, kAAXIID_Controller);
    // The text form of this identifier ends in "C000-000000000046". These two checks pin the first
    // and last bytes of data4 to the ends of that text, as written.
    EXPECT_EQ (kAAXIID_ACFUnknown.data4[0], 0xC0);
    EXPECT_EQ (kAAXIID_ACFUnknown.data4[7], 0x46);
}
