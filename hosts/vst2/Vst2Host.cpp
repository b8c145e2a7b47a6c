/*
 * Routes the plug-in's host callback to the most recently constructed Vst2Host, which logs each
 * call and answers from its opcode table.
 */
#include "hosts/vst2/Vst2Host.h"

namespace orq::vst2host
{
namespace
{
// The only state the stand-in keeps beyond its objects.
Vst2Host* activeHost = nullptr;
} // namespace

Vst2Host::Vst2Host()
{
    // The newest host takes over, even while another is still alive.
    activeHost = this;
}

Vst2Host::~Vst2Host()
{
    // Destroying an older host leaves a newer active one in place.
    if (activeHost == this)
        activeHost = nullptr;
}

Vst2Host* Vst2Host::active() noexcept
{
    return activeHost;
}

HostCallback Vst2Host::callback() const noexcept
{
    return nullCallback ? nullptr : &Vst2Host::hostCallback;
}

const HostCall* Vst2Host::lastCall (int32_t opcode) const noexcept
{
    // Searches backwards, so the answer is the latest matching call.
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->opcode == opcode)
            return &*it;
    return nullptr;
}

intptr_t ORQ_CDECL Vst2Host::hostCallback (VstPluginRecord* record, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt)
{
    // With no host, the call answers 0 and is logged nowhere.
    if (activeHost == nullptr)
        return 0;
    return activeHost->answer ({ record, opcode, index, value, ptr, opt });
}

intptr_t Vst2Host::answer (const HostCall& call)
{
    log.push_back (call);
    const auto found = answers.find (call.opcode);
    return found != answers.end() ? found->second : 0;
}
} // namespace orq::vst2host
