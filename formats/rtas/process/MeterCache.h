#pragma once

#include "formats/rtas/host/HostRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rtas
{
// What the meter cache reads of its instance: the instance's own meter
// reading, its new-values flag and its type's category.
class IMeterSource
{
public:
    virtual ~IMeterSource() = default;

    // Fills one value and one clip flag per meter.
    virtual void RefreshMeters (int32_t* values, uint8_t* clips) = 0;
    virtual bool HasNewMeterValues() const = 0;
    virtual void ClearNewMeterValues() = 0;
    virtual int32_t GetMeterTypeCategory() const = 0;
};

// A value a meter holds for its readers: the last value handed out, the
// reader it went to and the clip flag.
#pragma pack(push, 2)
struct MeterHold
{
    int32_t value = 0;
    uint8_t readerId = 0;
    uint8_t clip = 0;
};
#pragma pack(pop)
static_assert (sizeof (MeterHold) == 6);

struct Meter
{
    EMeterType kind {};
    EMeterOrientation orientation {};
    MeterHold hold;
};

// Lets several readers (the host's meter calls with their reader ids) share
// one reading of the instance's meters: the instance is asked at most once
// every two host ticks, and a peak held for one reader is handed to the
// others before it is replaced.
class MeterCache
{
public:
    // List mode: the meters added to it.
    MeterCache() = default;
    // Fixed mode: `count` entries (value 0, reader 'a', no clip).
    MeterCache (IMeterSource* source, int16_t count);
    MeterCache (const MeterCache&) = delete;
    MeterCache& operator= (const MeterCache&) = delete;
    ~MeterCache();

    void SetProcess (IMeterSource* source);

    // A null meter throws kErrNullPointer.
    void AddMeter (std::unique_ptr<Meter> meter);
    int32_t GetMeterCount() const noexcept;
    // 1-based; null outside 1..count.
    Meter* GetMeter (int32_t index) const noexcept;
    int32_t CountMetersOfKind (EMeterType kind) const noexcept;
    // The 1-based position of the n-th meter of a kind, 0 when there is none.
    int32_t FindMeterOfKind (EMeterType kind, int32_t n) const noexcept;

    // Reads every meter (meterIndex -1) into the arrays, which hold one
    // entry per meter, or one meter into `value`.  With `reset` the instance
    // refreshes the arrays and every held value and clip is cleared.  A
    // meter index outside 1..count answers kErrIndexOutOfList and reads
    // nothing.
    int32_t ReadMeters (uint8_t readerId, int32_t* values, uint8_t* clips, int32_t meterIndex, int32_t* value,
                        bool reset);

    static constexpr uint8_t kFixedReaderId = 'a';

private:
    MeterHold& HoldAt (int32_t position) const noexcept;
    int32_t Count() const noexcept;

    uint32_t lastRefreshTick = 0;
    int16_t fixedCount = 0;
    IMeterSource* source = nullptr;
    std::unique_ptr<MeterHold[]> fixedEntries;
    int32_t typeCategory = 0;
    bool listMode = true;
    std::vector<std::unique_ptr<Meter>> meters;
};
} // namespace rtas
