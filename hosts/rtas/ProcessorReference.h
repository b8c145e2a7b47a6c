#pragma once

// The plug-in's own processor and editor in the host program, beside the
// module it loads: what the module's output and view are compared with.
// Only builds that have the plug-in's code have it (ORQ_RTAS_HOST_REFERENCE).

#include "hosts/rtas/HostViewWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rtas_host
{
// Keeps the plug-in's framework started in the host program while it lives;
// a ProcessorReference needs one.
class ReferenceFramework
{
public:
    ReferenceFramework();
    ~ReferenceFramework();

private:
    struct State;
    std::unique_ptr<State> state;
};

class ProcessorReference
{
public:
    // A processor prepared for `channels` in and out at `sampleRate`, in
    // blocks of up to `blockSize` frames.
    ProcessorReference (int channels, double sampleRate, int blockSize);
    ~ProcessorReference();

    int numPrograms() const;

    // Selects a factory program with the analog stage on or off.
    void selectProgram (int program, bool analog);

    // Every parameter's value as an RTAS control value, in parameter order
    // (the module's controls after its master bypass).
    std::vector<int32_t> controlValues() const;

    // The processor's output for `input`, processed in blocks of `block` frames.
    std::vector<std::vector<float>> render (const std::vector<std::vector<float>>& input, int block);

    // The processor's editor as it is now, drawn at its own size.
    Picture editorPicture();

private:
    struct State;
    std::unique_ptr<State> state;
};
} // namespace rtas_host
