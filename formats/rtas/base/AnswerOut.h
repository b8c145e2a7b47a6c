#pragma once

#include <cstdint>

namespace rtas
{
// Writes the value where the host asked for it (nothing for a null pointer)
// and answers 0: the form of every "out value; 0" answer.
template <typename Out, typename Value>
int32_t AnswerOut (Out* out, Value value) noexcept
{
    if (out != nullptr)
        *out = Out (value);
    return 0;
}
} // namespace rtas
