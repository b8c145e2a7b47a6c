#pragma once

#include "RenderOptions.h"

namespace orq::render
{
enum ExitCode
{
    exitOk = 0,
    exitFailure = 1,   // a missing file, an unknown program or parameter, a plug-in that won't load
    exitUsage = 2      // a bad command line
};

/** Does what the options ask: loads the plug-in, renders, reports levels on
    standard output, writes the files.  Errors go to standard error. */
ExitCode runRenderCommand (const RenderOptions& options);
} // namespace orq::render
