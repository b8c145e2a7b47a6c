#include "hosts/rtas/StandInRecorder.h"

namespace rtas_host
{
void StandInRecorder::failCall (const std::string& function, int n)
{
    std::lock_guard<std::mutex> guard (lock);
    // n counts from the next call: with 2 calls already recorded for a function, n of 1 fails the
    // third. An n below 1 is ignored.
    if (n >= 1)
        failingCalls[function].insert (counts[function] + size_t (n));
}

void StandInRecorder::scriptResult (const std::string& function, int64_t result)
{
    std::lock_guard<std::mutex> guard (lock);
    scripted[function].push_back (result);
}

std::vector<RecordedCall> StandInRecorder::calls() const
{
    std::lock_guard<std::mutex> guard (lock);
    return log;
}

std::vector<RecordedCall> StandInRecorder::callsTo (const std::string& function) const
{
    std::lock_guard<std::mutex> guard (lock);
    std::vector<RecordedCall> found;
    for (const auto& call : log)
        if (call.function == function)
            found.push_back (call);
    return found;
}

size_t StandInRecorder::countOf (const std::string& function) const
{
    std::lock_guard<std::mutex> guard (lock);
    auto entry = counts.find (function);
    return entry != counts.end() ? entry->second : 0;
}

size_t StandInRecorder::totalCalls() const
{
    std::lock_guard<std::mutex> guard (lock);
    return log.size();
}

void StandInRecorder::clear()
{
    std::lock_guard<std::mutex> guard (lock);
    log.clear();
    counts.clear();
    failingCalls.clear();
    scripted.clear();
}

StandInRecorder::Answer StandInRecorder::record (const char* function, std::string text,
                                                 std::vector<int64_t> arguments)
{
    std::lock_guard<std::mutex> guard (lock);
    log.push_back ({ function, std::move (arguments), std::move (text) });
    const auto number = ++counts[function];

    Answer answer;
    auto failing = failingCalls.find (function);
    // Erasing makes each scheduled failure happen once. A failed call takes no scripted value,
    // leaving it for the next call.
    if (failing != failingCalls.end() && failing->second.erase (number) > 0)
    {
        answer.failed = true;
        return answer;
    }

    auto queue = scripted.find (function);
    if (queue != scripted.end() && ! queue->second.empty())
    {
        answer.scripted = true;
        answer.value = queue->second.front();
        queue->second.pop_front();
    }
    return answer;
}

std::string textOf (const uint8_t* lengthPrefixed)
{
    if (lengthPrefixed == nullptr)
        return {};

    // The first byte holds the length, at most 255, and the text follows it with no terminator.
    return std::string (reinterpret_cast<const char*> (lengthPrefixed + 1), lengthPrefixed[0]);
}
} // namespace rtas_host
