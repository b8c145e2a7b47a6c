// The controls-state chunk slots of AAX_CEffectParameters.
#include "formats/aax/AAX_CEffectParameters.h"

#include "formats/aax/AAX_Numbers.h"

#include <cstring>

namespace
{
// Gathers several lambdas into one callable, so visitValue can pick the handler whose parameter
// type matches the value it read.
template <class... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
// Deduction guide that lets Overloaded { ... } be written without naming the lambda types.
template <class... Handlers>
Overloaded (Handlers...) -> Overloaded<Handlers...>;

// Hands the parameter's value to visit as its own type, probed in the order
// float, int32, bool, double, text; answers what visit answers (true for a
// parameter of none of these types).
template <class Visit>
bool visitValue (const AAX_IParameter& parameter, Visit&& visit)
{
    float floatValue = 0.0f;
    int32_t intValue = 0;
    bool boolValue = false;
    double doubleValue = 0.0;
    AAX_CString textValue;
    if (parameter.ReadFloat (floatValue))   return visit (floatValue);
    if (parameter.ReadInt32 (intValue))     return visit (intValue);
    if (parameter.ReadBool (boolValue))     return visit (boolValue);
    if (parameter.ReadDouble (doubleValue)) return visit (doubleValue);
    if (parameter.ReadText (textValue))     return visit (static_cast<const AAX_CString&> (textValue));
    return true;
}
} // namespace

void AAX_CEffectParameters::BuildControlsChunk()
{
    // The parser is shared with ApplyChunk and CompareChunk, which load host chunks into it, so it
    // is cleared first to hold only the current values.
    chunkParser.Clear();
    ForEachStoredParameter ([this] (AAX_IParameter& parameter) {
        const auto id = parameter.GetIdentifier();
        // Floats are stored as doubles and bools as an int32 of 0 or 1; ApplyChunk and
        // CompareChunk read them back through the same mapping.
        return visitValue (parameter, Overloaded {
            [&] (float value)              { chunkParser.AddDouble (id, value); return true; },
            [&] (int32_t value)            { chunkParser.AddInt32 (id, value); return true; },
            [&] (bool value)               { chunkParser.AddInt32 (id, value ? 1 : 0); return true; },
            [&] (double value)             { chunkParser.AddDouble (id, value); return true; },
            [&] (const AAX_CString& value) { chunkParser.AddText (id, value); return true; },
        });
    });
}

AAX_Result AAX_CEffectParameters::GetChunkCount (int32_t* outCount)
{
    if (outCount == nullptr)
        return kAAXErrNullObject;
    *outCount = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIdentifier (int32_t index, AAX_CTypeID* outChunkId)
{
    if (outChunkId == nullptr)
        return kAAXErrNullObject;
    *outChunkId = index == 0 ? kControlsStateChunkID : 0;
    return index == 0 ? AAX_SUCCESS : kAAXErrChunkIndex;
}

AAX_Result AAX_CEffectParameters::MeasureChunk (AAX_CTypeID chunkId, int32_t* outSize)
{
    if (outSize == nullptr)
        return kAAXErrNullObject;
    if (chunkId != kControlsStateChunkID)
    {
        *outSize = 0;
        return kAAXErrChunkID;
    }

    BuildControlsChunk();
    // Kept so that FillChunk can check that its rebuild still has the size the host made room for.
    chunkSize = chunkParser.GetChunkDataSize();
    *outSize = chunkSize;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::FillChunk (AAX_CTypeID chunkId, AAX_SChunkBuffer* chunk)
{
    if (chunkId != kControlsStateChunkID)
        return kAAXErrChunkID;
    if (chunk == nullptr)
        return kAAXErrNullObject;

    // The host made room for what MeasureChunk gave; nothing else may be written.
    BuildControlsChunk();
    // chunkSize is 0 when no MeasureChunk has set it or the data was empty; a rebuild whose size
    // moved in between, such as a text value that changed length, is refused rather than written
    // past the host's buffer.
    if (chunkSize == 0 || chunkParser.GetChunkDataSize() != chunkSize)
        return kAAXErrChunkSize;

    chunk->fVersion = chunkParser.GetVersion();
    std::memset (chunk->fName, 0, sizeof (chunk->fName));
    // The name field is zeroed and copied to one short of its size, so it ends in NUL even when
    // the name is longer.
    std::strncpy (chunk->fName, kControlsStateChunkName, sizeof (chunk->fName) - 1);
    return chunkParser.WriteChunk (chunk);
}

AAX_Result AAX_CEffectParameters::ApplyChunk (AAX_CTypeID chunkId, const AAX_SChunkBuffer* chunk)
{
    if (chunkId != kControlsStateChunkID)
        return kAAXErrChunkID;
    if (chunk == nullptr)
        return kAAXErrNullObject;
    // Loading replaces whatever the parser held, including a chunk built by MeasureChunk or
    // FillChunk.
    if (! chunkParser.LoadChunk (chunk))
        return kAAXErrChunkSize;   // malformed: nothing applied

    // Each write is a request to the host; the value moves when the host applies it.
    ForEachStoredParameter ([this] (AAX_IParameter& parameter) {
        const auto id = parameter.GetIdentifier();
        double storedDouble = 0.0;
        int32_t storedInt = 0;
        AAX_CString storedText;
        return visitValue (parameter, Overloaded {
            [&] (float) {
                // Floats were stored as doubles, so the stored value is narrowed back before the
                // write.
                if (chunkParser.FindDouble (id, storedDouble))
                    parameter.WriteFloat (AAX_NarrowToFloat (storedDouble));
                return true;
            },
            [&] (int32_t) {
                if (chunkParser.FindInt32 (id, storedInt))
                    parameter.WriteInt32 (storedInt);
                return true;
            },
            [&] (bool) {
                // Bools come back from their int32 entry; any non-zero word counts as true.
                if (chunkParser.FindInt32 (id, storedInt))
                    parameter.WriteBool (storedInt != 0);
                return true;
            },
            [&] (double) {
                if (chunkParser.FindDouble (id, storedDouble))
                    parameter.WriteDouble (storedDouble);
                return true;
            },
            [&] (const AAX_CString&) {
                if (chunkParser.FindText (id, storedText))
                    parameter.WriteText (storedText);
                return true;
            },
        });
    });
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareChunk (const AAX_SChunkBuffer* chunk, bool* outEqual)
{
    if (chunk == nullptr || outEqual == nullptr)
        return kAAXErrNullObject;
    // A chunk with another ID is not this object's to judge and counts as equal.
    if (chunk->fChunkID != kControlsStateChunkID)
    {
        *outEqual = true;
        return AAX_SUCCESS;
    }

    *outEqual = false;
    if (! chunkParser.LoadChunk (chunk))
        return kAAXErrChunkSize;   // malformed: equal to nothing

    // The first parameter whose stored value is missing or differs ends it;
    // unordered comparisons (NaN) count as different.
    bool equal = true;
    ForEachStoredParameter ([this, &equal] (AAX_IParameter& parameter) {
        const auto id = parameter.GetIdentifier();
        double storedDouble = 0.0;
        int32_t storedInt = 0;
        AAX_CString storedText;
        equal = visitValue (parameter, Overloaded {
            [&] (float value) {
                return chunkParser.FindDouble (id, storedDouble) && AAX_NarrowToFloat (storedDouble) == value;
            },
            [&] (int32_t value) { return chunkParser.FindInt32 (id, storedInt) && storedInt == value; },
            [&] (bool value) { return chunkParser.FindInt32 (id, storedInt) && (storedInt != 0) == value; },
            [&] (double value) {
                // Doubles are compared after narrowing both sides to float: 1.0 and 1.0 + 1e-12
                // both narrow to 1.0f and count as equal.
                return chunkParser.FindDouble (id, storedDouble)
                    && AAX_NarrowToFloat (storedDouble) == AAX_NarrowToFloat (value);
            },
            [&] (const AAX_CString& value) { return chunkParser.FindText (id, storedText) && storedText == value; },
        });
        // Answering false stops the walk at the first mismatch, and equal stays false.
        return equal;
    });
    *outEqual = equal;
    return AAX_SUCCESS;
}
