/*
 * Answers the host's questions about one effect type: its name, identity, channel counts, stem
 * formats and type properties. Chunk calls first stamp or check the product code and then hand the
 * chunk to CDSPProcessType. Property 32 is read either from the single host value or from a
 * per-card table that is indexed through CardSlot. CEffectTypeRTAS makes an instance through the
 * process type, builds a plug-in specifier from the group's identity and host context, and asks
 * the instance for its adaptor. If any of these steps fails, the new instance is deleted again.
 */
#include "formats/rtas/effect/CEffectType.h"

#include "formats/rtas/effect/CEffectProcess.h"
#include "formats/rtas/effect/CEffectProcessAS.h"
#include "formats/rtas/effect/CEffectProcessRTAS.h"
#include "formats/rtas/process/CProcessGroup.h"
#include "formats/rtas/process/ChosenNameText.h"
#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/process/StemFormat.h"
#include "formats/rtas/base/ThrowFunctions.h"

#include <cstring>

namespace rtas
{
namespace
{
// Each card type's position in this array is its slot in property32ForCards, so this order must
// match the order of that array.
constexpr int32_t kCardTypes[] = { 18, 21, 26, 29 };

// A linear search, so 26 gives slot 2. An unknown type gives -1, which SetProperty32ForCard
// ignores and GetProperty32ForCard answers as 1.
int32_t CardSlot (int32_t cardType) noexcept
{
    for (int32_t slot = 0; slot < 4; ++slot)
        if (kCardTypes[slot] == cardType)
            return slot;
    return -1;
}
} // namespace

CEffectType::CEffectType (uint32_t id) : typeId (id)
{
    // The category is nonzero, so GetTypeProperty answers property 32 from the host value unless
    // typeCategory is later set to 0. Every type also reports property 7.
    typeCategory = kEffectCategory;
    propertyIds.insert (7);
}

CEffectType::~CEffectType() = default;

int32_t CEffectType::HandleTypeEvent (int32_t instance, EventRecord* event)
{
    // The instance found may not be an effect process, and a failed cast is answered as an unknown
    // instance.
    auto* process = dynamic_cast<CEffectProcess*> (FindProcessInstance (instance));
    if (process == nullptr)
        return kErrUnknownInstance;
    return process->TypeEventHook (event);
}

int32_t CEffectType::GetTypeName (int32_t maxLength, uint8_t* name)
{
    WriteChosenName (typeName, maxLength, name);
    return 0;
}

int32_t CEffectType::GetTypeID (uint32_t* id)
{
    return AnswerOut (id, typeId);
}

// The instance argument is ignored. A null formats pointer still answers 0.
int32_t CEffectType::GetStemFormats (int32_t, SFicPlugInStemFormats* formats)
{
    if (formats != nullptr)
    {
        formats->formats[0] = inputStemFormat;
        formats->formats[1] = outputStemFormat;
        formats->formats[2] = auxiliaryStemFormat;
    }
    return 0;
}

int32_t CEffectType::GetNumInputs (int32_t, int16_t* count)
{
    return AnswerOut (count, int16_t (inputCount));
}

int32_t CEffectType::GetNumOutputs (int32_t, int16_t* count)
{
    return AnswerOut (count, int16_t (outputCount));
}

int32_t CEffectType::FillChunk (int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return kErrNullArgument;
    // The type id, the product code and the chunk id are stamped, and the four name bytes are
    // cleared, before the base class fills the rest.
    chunk->typeId = typeId;
    chunk->productId = productCode;
    chunk->chunkId = chunkId;
    std::memset (chunk->name, 0, 4);
    return CDSPProcessType::FillChunk (instance, chunkId, chunk);
}

int32_t CEffectType::ApplyChunk (int32_t instance, uint32_t chunkId, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return kErrNullArgument;
    // A chunk from another product is refused before the base class reads it.
    if (chunk->productId != productCode)
        return kErrWrongManufacturer;
    return CDSPProcessType::ApplyChunk (instance, chunkId, chunk);
}

int32_t CEffectType::CompareChunk (int32_t instance, SFicPlugInChunk* chunk, uint8_t* same)
{
    if (chunk == nullptr)
        return kErrNullArgument;
    if (chunk->productId != productCode)
        return kErrWrongManufacturer;
    return CDSPProcessType::CompareChunk (instance, chunk, same);
}

int32_t CEffectType::GetTypeProperty (int32_t property, int32_t* value)
{
    // The caller may pass a null value; the answer then goes to a local, so no branch needs a null
    // test.
    int32_t unused = 0;
    auto& answer = value != nullptr ? *value : unused;

    if (property == kProperty21)
        answer = property21;
    else if (property == kProperty32)
    {
        // The host value is used unless the category is 0. Category 0 queries the DSP driver for
        // the cards that are present.
        if (typeCategory != 0)
            answer = property32ForHost;
        else
        {
            // Native processing on a DSP card: the value of the card found.
            ThrowIfError (dsi::InitSADriver());
            dsi::GetCardList();
            // When both card families are present, card 29's value is used. If that value is 1
            // (the unset default), card 26's value is used instead. When no tested card is
            // present, nothing is written, and the caller's value stays as it was.
            if (dsi::IsAnyTDM2DSPPresent() && dsi::IsAnyDSP321Present())
            {
                answer = GetProperty32ForCard (29);
                if (answer == 1)
                    answer = GetProperty32ForCard (26);
            }
            else if (IsCardTypePresent (26))
                answer = GetProperty32ForCard (26);
            else if (IsCardTypePresent (21))
                answer = GetProperty32ForCard (21);
        }
    }
    else if (! HasPropertyID (property))
        answer = 0;
    else
        answer = property == kSideChainInputProperty ? inputCount + 1 : 1;   // the side-chain input follows the main ones
    return 0;
}

int32_t CEffectType::GetPageTableName (uint8_t* name)
{
    // A stored name is written as a length byte followed by the text, capped at kMaxTextLength.
    // For example, "Main" becomes 4,'M','a','i','n', with no terminator.
    if (pageTableName.empty())
        return CDSPProcessType::GetPageTableName (name);
    if (name != nullptr)
    {
        const auto length = std::min (pageTableName.size(), size_t (kMaxTextLength));
        name[0] = uint8_t (length);
        std::memcpy (name + 1, pageTableName.data(), length);
    }
    return 0;
}

CProcess* CEffectType::CreateInstance()
{
    // A type with no factory yields null.
    return factory != nullptr ? factory() : nullptr;
}

void CEffectType::AddPropertyID (int32_t id)
{
    propertyIds.insert (id);
    if (id == kAuxiliaryStemsProperty)
        propertyIds.insert (30);
}

void CEffectType::SetTypeName (const char* name)
{
    typeName = name != nullptr ? name : "";
}

void CEffectType::SetStemFormats (int32_t inputFormat, int32_t outputFormat)
{
    // A format of -1 leaves the channel count as it was. The auxiliary format becomes 0 in place
    // of its -100 default.
    propertyIds.insert (kStemFormatsProperty);
    inputStemFormat = inputFormat;
    outputStemFormat = outputFormat;
    auxiliaryStemFormat = 0;
    if (inputFormat != -1)
        inputCount = StemFormatChannelCount (inputFormat);
    if (outputFormat != -1)
        outputCount = StemFormatChannelCount (outputFormat);
}

void CEffectType::SetProperty32ForCard (int32_t cardType, int32_t value) noexcept
{
    if (const auto slot = CardSlot (cardType); slot >= 0)
        property32ForCards[slot] = value;
}

int32_t CEffectType::GetProperty32ForCard (int32_t cardType) const noexcept
{
    const auto slot = CardSlot (cardType);
    return slot >= 0 ? property32ForCards[slot] : 1;
}

void CEffectType::SetPageTableName (const char* name)
{
    pageTableName = name != nullptr ? name : "";
}

CEffectTypeRTAS::CEffectTypeRTAS (uint32_t id) : CProcessType(), CEffectType (id)
{
}

// Makes the instance, then the adaptor that describes it to the host; an
// instance whose adaptor cannot be made does not stay.
int32_t CEffectTypeRTAS::CreateInstance (int32_t* index)
{
    int32_t created = 0;
    // The index is written only after every later step has succeeded. Each failure path deletes
    // the instance that was just created.
    if (const int32_t result = CProcessType::CreateInstance (&created); result != 0)
        return result;

    SPlugInSpecifier specifier {};
    if (auto* group = GetGroup())
    {
        const int32_t identity = group->GetTypeIdentity (GetTypeIndexValue(), &specifier.manufacturerId,
                                                         &specifier.productId, &specifier.typeId);
        if (identity != 0)
        {
            CProcessType::DeleteInstance (created);
            return identity;
        }
    }
    // When no group context is linked, the host context is 0.
    specifier.hostContext = GetGroupContext() != nullptr ? *GetGroupContext() : 0;
    // The index goes through uint32_t so that a negative index is not sign-extended. For example,
    // -1 becomes 0xFFFFFFFF.
    specifier.instance = uintptr_t (uint32_t (created));

    CProcess* instance = FindProcessInstance (created);
    // An instance that is neither an AS nor an RTAS effect process keeps this error, so it is
    // deleted.
    int32_t result = kErrNotAnEffectType;
    if (auto* offline = dynamic_cast<CEffectProcessAS*> (instance))
        result = offline->CreateAdaptor (specifier);
    else if (auto* realTime = dynamic_cast<CEffectProcessRTAS*> (instance))
        result = realTime->CreateAdaptor (specifier);

    if (result != 0)
    {
        CProcessType::DeleteInstance (created);
        return result;
    }
    return AnswerOut (index, created);
}

int32_t CEffectTypeRTAS::DeleteInstance (int32_t instance)
{
    return CProcessType::DeleteInstance (instance);
}

void CEffectTypeRTAS::AddPropertyID (int32_t id)
{
    CEffectType::AddPropertyID (id);
    // The base class has already added 30 for property 41. This adds 38 as well.
    if (id == kAuxiliaryStemsProperty)
        propertyIds.insert (38);
}
} // namespace rtas
