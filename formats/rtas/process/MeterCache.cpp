/*
 * Lets several readers share one reading of an instance's meters. In fixed mode the cache owns a
 * count of holds; in list mode each added Meter carries its own hold, and HoldAt and Count choose
 * between the two. ReadMeters does one of three things: it resets, it refreshes from the source,
 * or it serves the held values. A refresh happens at most once per two ticks, and for category-3
 * types only when they report new values. Without a source set through the constructor or
 * SetProcess there is no refresh, and the holds are served as they stand.
 */
#include "formats/rtas/process/MeterCache.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostToolbox.h"

namespace rtas
{
namespace
{
// The type category whose instances say when they have new meter values.
constexpr int32_t kCategoryWithNewValuesFlag = 3;
} // namespace

// A count of zero or less gives no entries. Every fixed entry starts out held for reader 'a'. Only
// this constructor turns list mode off.
MeterCache::MeterCache (IMeterSource* meterSource, int16_t count)
    : fixedCount (count > 0 ? count : int16_t (0)), listMode (false)
{
    fixedEntries = std::make_unique<MeterHold[]> (size_t (fixedCount));
    for (int32_t i = 0; i < fixedCount; ++i)
        fixedEntries[size_t (i)].readerId = kFixedReaderId;
    if (meterSource != nullptr)
        SetProcess (meterSource);
}

MeterCache::~MeterCache() = default;

void MeterCache::SetProcess (IMeterSource* meterSource)
{
    source = meterSource;
    // The category is read once, when the source is set, and is not read again on later calls.
    if (source != nullptr)
        typeCategory = source->GetMeterTypeCategory();
}

void MeterCache::AddMeter (std::unique_ptr<Meter> meter)
{
    if (meter == nullptr)
        throw CDAEError (kErrNullPointer);
    meters.push_back (std::move (meter));
}

int32_t MeterCache::GetMeterCount() const noexcept
{
    return int32_t (meters.size());
}

Meter* MeterCache::GetMeter (int32_t index) const noexcept
{
    // The index is 1-based: index 1 is meters[0].
    return index >= 1 && index <= GetMeterCount() ? meters[size_t (index - 1)].get() : nullptr;
}

int32_t MeterCache::CountMetersOfKind (EMeterType kind) const noexcept
{
    int32_t count = 0;
    for (const auto& meter : meters)
        count += meter->kind == kind ? 1 : 0;
    return count;
}

int32_t MeterCache::FindMeterOfKind (EMeterType kind, int32_t n) const noexcept
{
    int32_t seen = 0;
    // Example: with meters of kinds A, B, A, the second A is n = 2 and gives position 3.
    for (int32_t i = 0; i < GetMeterCount(); ++i)
        if (meters[size_t (i)]->kind == kind && ++seen == n)
            return i + 1;
    return 0;
}

int32_t MeterCache::Count() const noexcept
{
    return listMode ? GetMeterCount() : fixedCount;
}

MeterHold& MeterCache::HoldAt (int32_t position) const noexcept
{
    // The position is 0-based and must be below Count(); it is not checked here.
    return listMode ? meters[size_t (position)]->hold : fixedEntries[size_t (position)];
}

int32_t MeterCache::ReadMeters (uint8_t readerId, int32_t* values, uint8_t* clips, int32_t meterIndex, int32_t* value,
                                bool reset)
{
    const int32_t count = Count();
    const bool allMeters = meterIndex == -1;
    // With reset the index is not checked at all. For a single meter the out value is cleared
    // first, so an error return leaves it at 0.
    if (! reset && ! allMeters)
    {
        if (value != nullptr)
            *value = 0;
        if (meterIndex < 1 || meterIndex > count)
            return kErrIndexOutOfList;
    }

    // Every meter's entry in the arrays is read or written below.
    if (count > 0 && (values == nullptr || clips == nullptr))
        return kErrNullArgument;

    // A reset asks the source to fill the arrays. It then clears the list holds, keeping their
    // reader, or in fixed mode clears the caller's arrays while the fixed holds keep their values.
    if (reset)
    {
        if (source != nullptr)
            source->RefreshMeters (values, clips);
        for (int32_t i = 0; i < count; ++i)
        {
            if (listMode)
                HoldAt (i) = MeterHold { 0, HoldAt (i).readerId, 0 };
            else
                values[i] = 0, clips[i] = 0;
        }
        return kNoErr;
    }

    // Tick differences are taken unsigned, so they stay right when the
    // counter wraps after a long uptime.
    const uint32_t now = toolbox::TickCount();
    // Types of category 3 are refreshed only when they flag new values; every other category
    // passes this gate on every call.
    const bool gateOpen = typeCategory != kCategoryWithNewValuesFlag || (source != nullptr && source->HasNewMeterValues());
    // Example: after a refresh at tick 100, a call at tick 101 serves the held values and a call
    // at tick 102 refreshes. If the last refresh was at 0xFFFFFFFF and now is 1, the unsigned
    // difference is 2, so the call refreshes.
    if (source != nullptr && uint32_t (now - lastRefreshTick) > 1 && gateOpen)
    {
        lastRefreshTick = now;
        source->RefreshMeters (values, clips);
        source->ClearNewMeterValues();

        for (int32_t i = 0; i < count; ++i)
        {
            auto& hold = HoldAt (i);
            const int32_t fresh = values[i];
            // The meter asked for by its 1-based index, or every meter when all are read.
            const bool chosen = allMeters || i == meterIndex - 1;
            // A larger value held for another reader goes to this one first.
            const bool handOver = chosen && hold.readerId != readerId && hold.value > fresh;
            // Example: reader 'a' was handed 90, and reader 'b' now asks when the fresh value is
            // 40. Reader 'b' gets 90, and the hold then records 40 for 'b'. Every hold takes the
            // fresh value and this reader, whether it was chosen or not.
            if (handOver && allMeters)
                values[i] = hold.value;
            if (! allMeters && chosen && value != nullptr)
                *value = handOver ? hold.value : fresh;
            hold.value = fresh;
            hold.readerId = readerId;
            hold.clip = clips[i];
        }
        return kNoErr;
    }

    // No refresh this time: hand out what the holds kept from the last one.
    if (! allMeters)
    {
        if (value != nullptr)
            *value = HoldAt (meterIndex - 1).value;
        return kNoErr;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        values[i] = HoldAt (i).value;
        clips[i] = HoldAt (i).clip;
    }
    return kNoErr;
}
} // namespace rtas
