#pragma once

#include "formats/rtas/host/HostRecords.h"
#include "platform/FourCC.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace rtas_host
{
// One call a stand-in received: the function, its arguments as integers
// (pointers by address, points as v | h << 16, enumerations by value) and
// any text it was given.
struct RecordedCall
{
    std::string function;
    std::vector<int64_t> arguments;
    std::string text;
};

// The recording and scripting every stand-in shares.  Each host function of
// a stand-in runs through call() (or callVoid()), which logs it and then
// either answers what a test scripted or runs the stand-in's own behaviour.
class StandInRecorder
{
public:
    // The n-th call of `function` from now on (1 = the next) fails: it
    // answers the function's failure result and does nothing else.
    void failCall (const std::string& function, int n = 1);

    // The next call of `function` answers `result` and does nothing else;
    // several scripted results are answered in order.
    void scriptResult (const std::string& function, int64_t result);

    std::vector<RecordedCall> calls() const;
    std::vector<RecordedCall> callsTo (const std::string& function) const;
    size_t countOf (const std::string& function) const;
    size_t totalCalls() const;

    void clear();

    template <typename Result, typename Body, typename... Arguments>
    Result call (const char* function, std::string text, Result failure, Body&& body, Arguments... arguments)
    {
        auto answer = record (function, std::move (text), { argumentValue (arguments)... });
        if (answer.failed)
            return failure;
        if (answer.scripted)
            return fromInteger<Result> (answer.value);
        return body();
    }

    template <typename Body, typename... Arguments>
    void callVoid (const char* function, std::string text, Body&& body, Arguments... arguments)
    {
        auto answer = record (function, std::move (text), { argumentValue (arguments)... });
        if (! answer.failed && ! answer.scripted)
            body();
    }

    template <typename T>
    static int64_t argumentValue (T value)
    {
        if constexpr (std::is_pointer_v<T>)
            return int64_t (reinterpret_cast<intptr_t> (value));
        else if constexpr (std::is_same_v<T, rtas::Point>)
            return int64_t (uint16_t (value.v)) | (int64_t (uint16_t (value.h)) << 16);
        else if constexpr (std::is_enum_v<T>)
            return int64_t (std::underlying_type_t<T> (value));
        else
            return int64_t (value);
    }

private:
    struct Answer
    {
        bool failed = false;
        bool scripted = false;
        int64_t value = 0;
    };

    Answer record (const char* function, std::string text, std::vector<int64_t> arguments);

    template <typename Result>
    static Result fromInteger (int64_t value)
    {
        if constexpr (std::is_pointer_v<Result>)
            return reinterpret_cast<Result> (intptr_t (value));
        else
            return Result (value);
    }

    mutable std::mutex lock;
    std::vector<RecordedCall> log;
    std::map<std::string, size_t> counts;
    std::map<std::string, std::set<size_t>> failingCalls;  // absolute call numbers, from 1
    std::map<std::string, std::deque<int64_t>> scripted;
};

using orq::fourCCText;

// The characters of a length-prefixed text (empty for null).
std::string textOf (const uint8_t* lengthPrefixed);
} // namespace rtas_host
