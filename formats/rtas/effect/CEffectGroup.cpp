/*
 * Implements an effect plug-in's group. It stores the manufacturer name and code, the plug-in name
 * and version, and a set of feature selectors, all set by a deriving class. The host's identity,
 * chunk and property questions are answered from these values. Chunk calls stamp or check the
 * manufacturer code before passing on to CDSPProcessGroup. Type lookup by specification narrows a
 * requested layout to a mono or stereo stem format. It then scans the process types for one with
 * the same plug-in type code, category and stems. CreateProcessTypes runs the deriving class's
 * CreateEffectTypes, which adds its types through AddEffectType.
 */
#include "formats/rtas/effect/CEffectGroup.h"

#include "formats/rtas/effect/CEffectType.h"
#include "formats/rtas/process/ChosenNameText.h"
#include "formats/rtas/host/ErrorCodes.h"

#include <cstdio>
#include <cstring>

namespace rtas
{
namespace
{
// GetTypeProperty compares the incoming property value against this code.
constexpr uint32_t kMIDIChunkID = orq::fourCC ("midi");

// How long the manufacturer's and the plug-in's names may be in the path.
constexpr int32_t kPathNameLength = 127;

// Whether the type answers the stems (and, where a format is -1, the channel counts) asked for.
bool MatchesStems (const CEffectType& type, int32_t inputs, int32_t outputs, int32_t inputFormat, int32_t outputFormat)
{
    // The formats must match exactly, even when one of them is -1.
    if (type.GetInputStemFormat() != inputFormat || type.GetOutputStemFormat() != outputFormat)
        return false;
    // When both formats are known, channel counts are not compared. When either format is -1, both
    // counts must equal those asked for.
    if (inputFormat != -1 && outputFormat != -1)
        return true;
    return type.GetInputCount() == inputs && type.GetOutputCount() == outputs;
}
} // namespace

CEffectGroup::CEffectGroup() = default;

CEffectGroup::~CEffectGroup() noexcept (false) = default;

int32_t CEffectGroup::Initialise()
{
    return CDSPProcessGroup::Initialise();
}

int32_t CEffectGroup::GetGroupVersion()
{
    return version;
}

int32_t CEffectGroup::GetManufacturerName (int32_t maxLength, uint8_t* name)
{
    WriteChosenName (manufacturerName, maxLength, name);
    return 0;
}

int32_t CEffectGroup::GetGroupName (uint8_t* name, int32_t maxLength)
{
    WriteChosenName (plugInName, maxLength, name);
    return 0;
}

int32_t CEffectGroup::GetTypeIdentity (int32_t typeIndex, uint32_t* manufacturerId, uint32_t* productId,
                                       uint32_t* typeId)
{
    auto* type = EffectTypeAt (typeIndex);
    if (type == nullptr)
        return kErrNotAnEffectType;

    // The type id is written first; if that fails, the product and manufacturer outputs are left
    // untouched.
    if (const auto result = type->GetTypeID (typeId); result != 0)
        return result;
    if (productId != nullptr)
        *productId = type->GetCodes().product;
    if (manufacturerId != nullptr)
        *manufacturerId = manufacturerCode;
    return 0;
}

// Returns the constant 3 and does nothing else.
int32_t CEffectGroup::Routine75()
{
    return 3;
}

int32_t CEffectGroup::FillChunk (uint32_t typeId, int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return kErrNullArgument;
    // A chunk filled here carries this group's manufacturer code, so it passes the manufacturer
    // check in ApplyChunk and CompareChunk.
    chunk->version = version;
    chunk->manufacturerId = manufacturerCode;
    return CDSPProcessGroup::FillChunk (typeId, instance, chunkId, chunk);
}

int32_t CEffectGroup::ApplyChunk (uint32_t typeId, int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return kErrNullArgument;
    // A chunk from another manufacturer is refused before the base class sees it.
    if (chunk->manufacturerId != manufacturerCode)
        return kErrWrongManufacturer;
    return CDSPProcessGroup::ApplyChunk (typeId, instance, chunkId, chunk);
}

int32_t CEffectGroup::CompareChunk (uint32_t typeId, int32_t instance, SFicPlugInChunk* chunk, uint8_t* same)
{
    if (chunk == nullptr)
        return kErrNullArgument;
    if (chunk->manufacturerId != manufacturerCode)
        return kErrWrongManufacturer;
    return CDSPProcessGroup::CompareChunk (typeId, instance, chunk, same);
}

int32_t CEffectGroup::FindTypeForSpec (SFicPlugInSpec* spec, int32_t a, int32_t b)
{
    if (spec == nullptr)
        return kErrNullArgument;

    // The result is null only when the type found is not an effect type.
    auto* type = EffectTypeWithID (spec->typeId);
    if (type == nullptr)
        return kErrNoMatchingType;

    // a == -3 asks for the layout of the named type in category b.
    int32_t category = 0, inputs = a, outputs = b;
    // Example: with a == -3 and b == 5, category 5 is used with the named type's own input and
    // output counts. Otherwise a and b are the input and output counts, and the named type's own
    // category is used.
    if (a == -3)
    {
        category = b;
        inputs = type->GetNumInputsOrThrow();
        outputs = type->GetNumOutputsOrThrow();
    }
    else
        category = type->GetTypeCategoryValue();

    // Only mono and stereo sides have a stem format to look for.
    auto isMonoOrStereo = [] (int32_t count) { return count == 1 || count == 2; };
    if (! isMonoOrStereo (inputs) || ! isMonoOrStereo (outputs))
        return kErrNoMatchingType;

    // Each format is the count minus one: mono 1 gives format 0, stereo 2 gives format 1. Since
    // neither format is then -1, MatchesStems compares formats only.
    return FindTypeForStems (spec, category, inputs, outputs, inputs - 1, outputs - 1);
}

int32_t CEffectGroup::FindTypeForStems (SFicPlugInSpec* spec, int32_t category, int32_t inputs, int32_t outputs,
                                        int32_t inputFormat, int32_t outputFormat)
{
    if (spec == nullptr)
        return kErrNullArgument;
    // A specification from another manufacturer matches nothing.
    if (spec->manufacturerId != manufacturerCode)
        return kErrNoMatchingType;

    auto* named = dynamic_cast<CEffectType*> (FindType (spec->typeId));
    if (named == nullptr)
        return kErrNoMatchingType;
    // Candidates must share the named type's plug-in type code.
    const auto plugInType = named->GetCodes().plugInType;

    int16_t count = 0;
    CountProcessTypes (&count);
    // Process types are indexed from 1 to the count, and the first that matches wins.
    for (int32_t index = 1; index <= count; ++index)
    {
        auto* type = dynamic_cast<CEffectType*> (FindProcessTypeOrThrow (index));
        if (type == nullptr || type->GetCodes().plugInType != plugInType
            || type->GetTypeCategoryValue() != category
            || ! MatchesStems (*type, inputs, outputs, inputFormat, outputFormat))
            continue;

        // The record names the match; without one it stays as the host passed it.
        uint32_t id = 0;
        // The result of GetTypeID is not checked; if it fails, id stays 0 and 0 is written as the
        // type id.
        type->GetTypeID (&id);
        spec->typeId = id;
        spec->productId = type->GetCodes().product;
        return 0;
    }
    return kErrNoMatchingType;
}

int32_t CEffectGroup::GetTypeProperty (uint32_t typeId, int32_t property, int32_t* value)
{
    int32_t unused = 0;
    // With a null value pointer the call still runs, and the answer is discarded.
    auto& answer = value != nullptr ? *value : unused;

    if (property == kChunkKindProperty)
    {
        // For this property, the incoming value is the question. A value equal to the 'midi'
        // four-character code answers kMIDIChunkKind; anything else answers 0.
        answer = answer == int32_t (kMIDIChunkID) ? kMIDIChunkKind : 0;
        return 0;
    }

    // A registered feature selector answers 1 for any type id, without looking up the type.
    answer = 1;
    if (featureSelectors.count (property) != 0)
        return 0;

    // Otherwise the answer starts at 0 and the type decides. An unknown type id returns
    // kErrUnknownProcessType with the value left at 0.
    answer = 0;
    auto* type = FindType (typeId);
    if (type == nullptr)
        return kErrUnknownProcessType;
    return type->GetTypeProperty (property, &answer);
}

int32_t CEffectGroup::CreateProcessTypes()
{
    CreateEffectTypes();
    return 0;
}

void CEffectGroup::SetManufacturer (const char* name, uint32_t code)
{
    // A null name is stored as the empty string.
    manufacturerName = name != nullptr ? name : "";
    manufacturerCode = code;
}

void CEffectGroup::SetPlugInNameAndVersion (const char* name, int32_t newVersion)
{
    plugInName = name != nullptr ? name : "";
    version = newVersion;
}

void CEffectGroup::AddFeatureSelector (int32_t selector)
{
    featureSelectors.insert (selector);
}

void CEffectGroup::AddEffectType (CEffectType* type)
{
    if (type != nullptr)
    {
        int32_t category = 0;
        type->GetTypeCategory (&category);
        // Only effect-category types receive the group's host context. Other types, and a null
        // type, are passed to AddProcessType unchanged.
        if (category == CEffectType::kEffectCategory)
            type->SetGroupContext (&hostContext);
    }
    AddProcessType (type);
}

void CEffectGroup::PlugInPath (char (&buffer)[256])
{
    // The path is built once and cached, so later changes to the names or the version do not
    // change it.
    if (plugInPath.empty())
    {
        char versionText[8];
        // Only the low byte of the version is used: version 260 gives "4". At most three digits
        // plus a terminator fit the 8-byte buffer.
        std::snprintf (versionText, sizeof (versionText), "%u", unsigned (uint8_t (version)));
        plugInPath = "Plug-Ins/" + ChosenName (manufacturerName, kPathNameLength) + "/"
                   + ChosenName (plugInName, kPathNameLength) + "/" + versionText;
    }

    // The copy is cut to 255 characters and always terminated.
    const auto length = std::min (plugInPath.size(), sizeof (buffer) - 1);
    std::memcpy (buffer, plugInPath.data(), length);
    buffer[length] = 0;
}

CEffectType* CEffectGroup::EffectTypeAt (int32_t typeIndex)
{
    return dynamic_cast<CEffectType*> (FindProcessTypeOrThrow (typeIndex));
}

CEffectType* CEffectGroup::EffectTypeWithID (uint32_t typeId)
{
    return dynamic_cast<CEffectType*> (GetType (typeId));
}
} // namespace rtas
