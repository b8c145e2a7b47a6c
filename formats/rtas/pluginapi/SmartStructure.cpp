/*
 * Lays out record fields in declaration order by registering each structure under construction in
 * the library state, so that DeclareField calls from a derived class's member initialisers reserve
 * space in it. CPlugInData keeps values in a lazily made block of its own, and mirrors them into a
 * host block once Publish attaches one.
 */
#include "formats/rtas/pluginapi/SmartStructure.h"

#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/pluginapi/HostObjectService.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/pluginapi/PlugInApiErrors.h"

#include <cstring>
#include <new>

namespace rtas
{
namespace
{
    CSmartStructure*& structureUnderConstruction() noexcept
    {
        return TheLibraryState().values.structureUnderConstruction;
    }
} // namespace

//==============================================================================
CSmartStructure::CSmartStructure()
{
    // Base constructors finish before derived member initialisers run, so the derived class's
    // DeclareField calls see this object. No other structure may be constructed until those
    // initialisers finish, or it receives the fields.
    structureUnderConstruction() = this;
}

CSmartStructure::~CSmartStructure()
{
    // Clears the slot only if it still names this object, so destroying an older structure does
    // not unregister a newer one.
    if (structureUnderConstruction() == this)
        structureUnderConstruction() = nullptr;
}

void CSmartStructure::Reserve (uint32_t& offset, uint32_t width) noexcept
{
    // Fields are packed without alignment: a byte followed by a long gives offsets 0 and 1, and
    // length 5.
    offset = length;
    length += width;
}

void CSmartStructure::ReserveByte (uint32_t& offset, int32_t) { Reserve (offset, kByteWidth); }
void CSmartStructure::ReserveDouble (uint32_t& offset, int32_t) { Reserve (offset, kDoubleWidth); }
void CSmartStructure::ReserveFloat (uint32_t& offset, int32_t) { Reserve (offset, kFloatWidth); }
void CSmartStructure::ReserveLong (uint32_t& offset, int32_t) { Reserve (offset, kLongWidth); }
void CSmartStructure::ReservePointer (uint32_t& offset, int32_t) { Reserve (offset, kPointerWidth); }

uint8_t CSmartStructure::GetByte (const FieldHandle&, int32_t) { return 0; }
double CSmartStructure::GetDouble (const FieldHandle&, int32_t) { return 0.0; }
float CSmartStructure::GetFloat (const FieldHandle&, int32_t) { return 0.0f; }
int32_t CSmartStructure::GetLong (const FieldHandle&, int32_t) { return 0; }
void* CSmartStructure::GetPointer (const FieldHandle&, int32_t) { return nullptr; }

void CSmartStructure::SetByte (const FieldHandle&, uint8_t) {}
void CSmartStructure::SetDouble (const FieldHandle&, double) {}
void CSmartStructure::SetFloat (const FieldHandle&, float) {}
void CSmartStructure::SetLong (const FieldHandle&, int32_t) {}
void CSmartStructure::SetPointer (const FieldHandle&, void*) {}

FieldHandle CSmartStructure::DeclareField (FieldKind kind)
{
    FieldHandle field;
    field.owner = structureUnderConstruction();
    // Outside any construction, the handle keeps offset 0 and a null owner.
    if (field.owner == nullptr)
        return field;

    switch (kind)
    {
        case FieldKind::byte:    field.owner->ReserveByte (field.offset, 0); break;
        case FieldKind::real64:  field.owner->ReserveDouble (field.offset, 0); break;
        case FieldKind::real32:  field.owner->ReserveFloat (field.offset, 0); break;
        case FieldKind::long32:  field.owner->ReserveLong (field.offset, 0); break;
        case FieldKind::pointer: field.owner->ReservePointer (field.offset, 0); break;
    }
    // For S_RTASP_CustomDataAdmin on a 64-bit host, the seven declarations return offsets 0, 8,
    // 16, 24, 28, 32 and 36, leaving length 40.
    return field;
}

//==============================================================================
CPlugInData::CPlugInData()
{
    AnnounceObjectCreated (this, HostObjectKind::data);
}

CPlugInData::~CPlugInData()
{
    AnnounceObjectDestroyed (this);
    delete[] storage;
}

int32_t CPlugInData::GetDataTypeID()
{
    // Publish sends this as the record's type in the second description word.
    return 0;
}

// The field's bytes in a block of `length` bytes; a field that does not lie
// inside the record (a handle of another structure) is refused.
uint8_t* CPlugInData::FieldAddress (uint8_t* block, const FieldHandle& field, uint32_t width)
{
    // Widened to 64 bits so the sum cannot wrap: with length 40, a 4-byte field at offset 36
    // passes and one at 38 is refused.
    if (uint64_t (field.offset) + width > length)
        ThrowShortCode (int16_t (kErrNoDefaultObject));
    return block + field.offset;
}

// The record's own block, made on first access and not cleared: the adaptor
// writes every field before the host can read one.
uint8_t* CPlugInData::Storage()
{
    if (storage == nullptr)
    {
        // A record with no fields has no block to make.
        if (length == 0)
            ThrowShortCode (int16_t (kErrNoDefaultObject));
        storage = new (std::nothrow) uint8_t[length];
        if (storage == nullptr)
            ThrowShortCode (int16_t (kErrOutOfMemory));
    }
    return storage;
}

template <typename Value>
Value CPlugInData::Read (const FieldHandle& field)
{
    Value value {};
    uint8_t* own = FieldAddress (Storage(), field, sizeof (Value));
    lock.Acquire();
    if (externalData != nullptr)
    {
        // The host's value is also copied into the own block, so the own block keeps the latest
        // value for a later CopyToExternal.
        std::memcpy (&value, static_cast<uint8_t*> (externalData) + field.offset, sizeof (Value));
        std::memcpy (own, &value, sizeof (Value));
    }
    else
    {
        std::memcpy (&value, own, sizeof (Value));
    }
    lock.Release();
    return value;
}

template <typename Value>
void CPlugInData::Write (const FieldHandle& field, Value value)
{
    // The block and the bounds are checked before the lock is taken, so a refused field throws
    // while the lock is never held.
    uint8_t* own = FieldAddress (Storage(), field, sizeof (Value));
    lock.Acquire();
    if (externalData != nullptr)
        std::memcpy (static_cast<uint8_t*> (externalData) + field.offset, &value, sizeof (Value));
    // The own block is written even when a host block exists, so it stays a full copy.
    std::memcpy (own, &value, sizeof (Value));
    lock.Release();
}

double CPlugInData::GetDouble (const FieldHandle& field, int32_t) { return Read<double> (field); }
float CPlugInData::GetFloat (const FieldHandle& field, int32_t) { return Read<float> (field); }
int32_t CPlugInData::GetLong (const FieldHandle& field, int32_t) { return Read<int32_t> (field); }
void* CPlugInData::GetPointer (const FieldHandle& field, int32_t) { return Read<void*> (field); }

void CPlugInData::SetDouble (const FieldHandle& field, double value) { Write (field, value); }
void CPlugInData::SetFloat (const FieldHandle& field, float value) { Write (field, value); }
void CPlugInData::SetLong (const FieldHandle& field, int32_t value) { Write (field, value); }
void CPlugInData::SetPointer (const FieldHandle& field, void* value) { Write (field, value); }

void CPlugInData::Publish()
{
    // Remembered so that the copy runs only when the host attaches a different block during
    // publication.
    void* const before = externalData;

    WordStream description;
    // Four words: 1, the type ID, the block length in bytes, and the address of externalData,
    // through which the host may attach its block.
    description.PushWord (1);
    description.PushWord (DescriptionWord (uint32_t (GetDataTypeID())));
    description.PushWord (length);
    description.PushPointer (&externalData);
    PublishObjectDescription (this, description);

    if (externalData != before)
        CopyToExternal();
}

void CPlugInData::CopyToExternal()
{
    // If no field was ever touched, storage is null and the host's block is left as the host made
    // it.
    if (externalData != nullptr && storage != nullptr)
        std::memcpy (externalData, storage, length);
}

//==============================================================================
S_RTASP_CustomDataAdmin::S_RTASP_CustomDataAdmin()
    : effectProcess (DeclareField (FieldKind::pointer)),
      inputRecords (DeclareField (FieldKind::pointer)),
      outputRecords (DeclareField (FieldKind::pointer)),
      numInputs (DeclareField (FieldKind::long32)),
      numOutputs (DeclareField (FieldKind::long32)),
      sideChainInput (DeclareField (FieldKind::long32)),
      hostFrameCount (DeclareField (FieldKind::long32))
{
}
} // namespace rtas
