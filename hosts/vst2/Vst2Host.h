#pragma once

#include "formats/vst2/VstPluginRecord.h"
#include "formats/vst2/VstHeaderCheck.h"

#include <map>
#include <string>
#include <vector>

namespace orq::vst2host
{
// One call the effect made to the host.
struct HostCall
{
    VstPluginRecord* record;
    int32_t opcode;
    int32_t index;
    intptr_t value;
    void* ptr;
    float opt;
};

// A scriptable VST 2 host: its callback answers from a per-test table
// (0 for any opcode not in it) and logs every call.  One host is active at a
// time; the callback reaches it.  In null-callback mode it hands out no
// callback at all, as a host that passes none.
class Vst2Host
{
public:
    Vst2Host();
    ~Vst2Host();
    Vst2Host (const Vst2Host&) = delete;
    Vst2Host& operator= (const Vst2Host&) = delete;

    HostCallback callback() const noexcept;
    void setNullCallback (bool useNullCallback) noexcept   { nullCallback = useNullCallback; }

    void setAnswer (int32_t opcode, intptr_t answer)       { answers[opcode] = answer; }
    void clearAnswers()                                    { answers.clear(); }

    const std::vector<HostCall>& calls() const noexcept    { return log; }
    void clearCalls()                                      { log.clear(); }

    // The last call with this opcode, or null.
    const HostCall* lastCall (int32_t opcode) const noexcept;

    // The host the callback reaches, or null.
    static Vst2Host* active() noexcept;

private:
    static intptr_t ORQ_CDECL hostCallback (VstPluginRecord* record, int32_t opcode, int32_t index,
                                            intptr_t value, void* ptr, float opt);
    intptr_t answer (const HostCall& call);

    std::map<int32_t, intptr_t> answers;
    std::vector<HostCall> log;
    bool nullCallback = false;
};
} // namespace orq::vst2host
