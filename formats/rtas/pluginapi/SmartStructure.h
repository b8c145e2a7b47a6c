#pragma once

#include "formats/rtas/pluginapi/CSet.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
class CSmartStructure;

// Where a record's field lives: a byte offset in the record's data block and
// the structure that reserved it.
struct FieldHandle
{
    uint32_t offset = 0;
    CSmartStructure* owner = nullptr;
};

enum class FieldKind
{
    byte,
    real64,
    real32,
    long32,
    pointer
};

// A self-describing record: typed fields reserve bytes of a flat data block
// in the order they are declared, unaligned, so that the host and the
// plug-in share values without knowing the record's class.  This base
// reserves but holds no data: every get answers 0 and every set does nothing.
class CSmartStructure
{
public:
    // Byte widths of the fields.  Widened: a pointer field is pointer-width.
    static constexpr uint32_t kByteWidth    = 1;
    static constexpr uint32_t kDoubleWidth  = 8;
    static constexpr uint32_t kFloatWidth   = 4;
    static constexpr uint32_t kLongWidth    = 4;
    static constexpr uint32_t kPointerWidth = sizeof (void*);

    CSmartStructure();
    virtual ~CSmartStructure();

    CSmartStructure (const CSmartStructure&) = delete;
    CSmartStructure& operator= (const CSmartStructure&) = delete;

    // Each stores the current length as the field's offset and advances it.
    virtual void ReserveByte (uint32_t& offset, int32_t unused);
    virtual void ReserveDouble (uint32_t& offset, int32_t unused);
    virtual void ReserveFloat (uint32_t& offset, int32_t unused);
    virtual void ReserveLong (uint32_t& offset, int32_t unused);
    virtual void ReservePointer (uint32_t& offset, int32_t unused);

    virtual uint8_t GetByte (const FieldHandle& field, int32_t unused);
    virtual double GetDouble (const FieldHandle& field, int32_t unused);
    virtual float GetFloat (const FieldHandle& field, int32_t unused);
    virtual int32_t GetLong (const FieldHandle& field, int32_t unused);
    virtual void* GetPointer (const FieldHandle& field, int32_t unused);

    virtual void SetByte (const FieldHandle& field, uint8_t value);
    virtual void SetDouble (const FieldHandle& field, double value);
    virtual void SetFloat (const FieldHandle& field, float value);
    virtual void SetLong (const FieldHandle& field, int32_t value);
    virtual void SetPointer (const FieldHandle& field, void* value);

    uint32_t GetLength() const noexcept { return length; }

    // Declares a field of the structure being constructed, as a record's
    // member initialisers do.
    static FieldHandle DeclareField (FieldKind kind);

protected:
    CSet<CSmartStructure> substructures;
    uint32_t length = 0;

private:
    void Reserve (uint32_t& offset, uint32_t width) noexcept;
};

// A lock whose acquire and release do nothing: the records are not shared
// between threads while they change.
struct NoOpLock
{
    void Acquire() noexcept {}
    void Release() noexcept {}
};

// A smart structure that holds its values: in its own block, and also in a
// block the host may attach during publication, which then takes precedence
// for reading.  Announced to the host object service for its lifetime.
class CPlugInData : public CSmartStructure
{
public:
    CPlugInData();
    ~CPlugInData() override;

    double GetDouble (const FieldHandle& field, int32_t unused) override;
    float GetFloat (const FieldHandle& field, int32_t unused) override;
    int32_t GetLong (const FieldHandle& field, int32_t unused) override;
    void* GetPointer (const FieldHandle& field, int32_t unused) override;

    void SetDouble (const FieldHandle& field, double value) override;
    void SetFloat (const FieldHandle& field, float value) override;
    void SetLong (const FieldHandle& field, int32_t value) override;
    void SetPointer (const FieldHandle& field, void* value) override;

    virtual int32_t GetDataTypeID();

    // Describes the record to the host; when the host attaches a block of
    // its own during the call, the current values are copied into it.
    virtual void Publish();

    virtual void CopyToExternal();

    // The block the host attached (null when none).
    void* GetExternalData() const noexcept { return externalData; }

private:
    template <typename Value>
    Value Read (const FieldHandle& field);
    template <typename Value>
    void Write (const FieldHandle& field, Value value);
    uint8_t* Storage();
    uint8_t* FieldAddress (uint8_t* block, const FieldHandle& field, uint32_t width);

    void* externalData = nullptr;
    uint8_t* storage = nullptr;
    NoOpLock lock;
};

// The record the adaptor publishes to describe one real-time instance to the
// host: seven values at byte offsets 0, 4, ... 24 of a 28-byte block.
// Widened: the first three carry pointers and are pointer-width, so the
// block is 40 bytes on a 64-bit host with the four counts from offset 24.
class S_RTASP_CustomDataAdmin : public CPlugInData
{
public:
    S_RTASP_CustomDataAdmin();

    FieldHandle effectProcess;
    FieldHandle inputRecords;
    FieldHandle outputRecords;
    FieldHandle numInputs;
    FieldHandle numOutputs;
    FieldHandle sideChainInput;
    FieldHandle hostFrameCount;

    static constexpr uint32_t kBlockSize = 3 * kPointerWidth + 4 * kLongWidth;
};

// The same block as the render callbacks read it.
struct SCustomDataBlock
{
    void* effectProcess;
    void* inputRecords;
    void* outputRecords;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t sideChainInput;
    int32_t hostFrameCount;
};
static_assert (sizeof (SCustomDataBlock) == S_RTASP_CustomDataAdmin::kBlockSize);
static_assert (offsetof (SCustomDataBlock, numInputs) == 3 * sizeof (void*));
static_assert (offsetof (SCustomDataBlock, hostFrameCount) == 3 * sizeof (void*) + 12);
static_assert (sizeof (void*) != 4 || sizeof (SCustomDataBlock) == 28);
} // namespace rtas
