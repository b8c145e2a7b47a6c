#pragma once

// A plug-in group that records every operation it receives, with its
// arguments as integers, and answers what the test scripts.

#include "formats/rtas/process/CProcessGroupInterface.h"
#include "hosts/rtas/StandInRecorder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace rtas_test
{
struct GroupCall
{
    std::string operation;
    std::vector<int64_t> arguments;
};

class RecordingGroup : public rtas::CProcessGroupInterface
{
public:
    RecordingGroup() { ++alive; }
    ~RecordingGroup() override
    {
        --alive;
        if (onDestroy)
            onDestroy();
    }

    // Groups not yet deleted, over every RecordingGroup.
    static inline int alive = 0;

    std::vector<GroupCall> calls;

    // What every operation answers (a pointer result answers it as an address).
    int64_t result = 0;

    // Runs at each call but Lock and Unlock, before the answer; may throw.
    std::function<void (const std::string& operation)> onCall;

    // Runs as the group is deleted, as a group's teardown would; may throw.
    std::function<void()> onDestroy;

    std::vector<std::string> operations() const
    {
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back (call.operation);
        return names;
    }

#define ORQ_RTAS_RECORD_GROUP_OPERATION(slot, resultType, name, parameters, arguments, ...) \
    resultType name parameters override { return record<resultType> (#name, std::make_tuple arguments); }
#define ORQ_RTAS_RECORD_PURE_GROUP_OPERATION(slot, resultType, name, parameters, arguments) \
    ORQ_RTAS_RECORD_GROUP_OPERATION (slot, resultType, name, parameters, arguments)
    ORQ_RTAS_PROCESS_GROUP_OPERATIONS (ORQ_RTAS_RECORD_GROUP_OPERATION, ORQ_RTAS_RECORD_PURE_GROUP_OPERATION)
#undef ORQ_RTAS_RECORD_GROUP_OPERATION
#undef ORQ_RTAS_RECORD_PURE_GROUP_OPERATION

private:
    template <typename Result, typename... Arguments>
    Result record (const char* operation, const std::tuple<Arguments...>& arguments)
    {
        std::vector<int64_t> values;
        std::apply ([&values] (auto... value) { (values.push_back (rtas_host::StandInRecorder::argumentValue (value)), ...); },
                    arguments);
        calls.push_back ({ operation, std::move (values) });

        const std::string name (operation);
        if (onCall && name != "Lock" && name != "Unlock")
            onCall (name);

        if constexpr (std::is_pointer_v<Result>)
            return reinterpret_cast<Result> (intptr_t (result));
        else if constexpr (std::is_same_v<Result, bool>)
            return result != 0;
        else
            return Result (result);
    }
};
} // namespace rtas_test
