#pragma once

#include "formats/wrapper/HostMessageThreads.h"
#include "formats/rtas/effect/CEffectGroupMIDI.h"

#include <cstdint>

namespace orq::wrapper::rtas
{
// The plug-in group of the RTAS module: the plug-in's identity, one
// real-time effect type per channel layout, and JUCE's GUI side, started
// with the group at the module's first open and shut down with it at the
// last close.
class JuceRtasGroup final : public ::rtas::CEffectGroupMIDI
{
public:
    JuceRtasGroup();
    ~JuceRtasGroup() noexcept (false) override;

    void CreateEffectTypes() override;

    // The stem format of a channel count (1 to 8), -1 for any other count.
    static int32_t stemFormatFor (int channels) noexcept;

    // Makes the group; the module's group factory.
    static ::rtas::CProcessGroupInterface* create();

private:
    // JUCE's GUI side and the thread that runs its messages while no view
    // is open, the same service the VST 2 instances hold.
    orq::wrapper::SharedMessageThread messageThread;
};
} // namespace orq::wrapper::rtas
