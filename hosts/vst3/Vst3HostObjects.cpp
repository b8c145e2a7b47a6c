/*
 * Supplies the host-side objects a VST 3 plug-in is handed: the host application, memory streams
 * with optional piecewise reads and a stated size, single-point parameter queues, a Linux plug
 * frame that runs registered event handlers, and a component handler that logs restarts and its
 * own deletion. The streams keep a position that seek() and resize() hold within the data, which
 * read() relies on when it computes the bytes left.
 */
#include "hosts/vst3/Vst3HostObjects.h"

#include <algorithm>
#include <cstring>

namespace orq::vst3host
{
tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    // The array includes its terminating zero, so the loop copies the end marker into the name as
    // well.
    const char text[] = "orq-vst3-host";
    for (size_t i = 0; i < sizeof (text); ++i)
        name[i] = Vst::TChar (text[i]);
    return kResultOk;
}

// The out-pointer is cleared even though nothing is made, so a caller never reads a stale object.
tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** object)
{
    // Messages between component and controller are not needed: they are
    // connected directly.
    *object = nullptr;
    return kNotImplemented;
}

template <typename... MoreInterfaces>
tresult PLUGIN_API BasicMemoryStream<MoreInterfaces...>::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytes < 0 || (numBytes > 0 && buffer == nullptr))
        return kInvalidArgument;

    // Reads are clamped to the bytes left and, when pieceSize is set, to one piece: with 10 bytes,
    // position 8 and 5 requested, 2 are read, or 1 with a piece size of 1. At the end a read
    // succeeds with 0 bytes.
    auto count = std::min (size_t (numBytes), data.size() - position);
    if (pieceSize > 0)
        count = std::min (count, size_t (pieceSize));
    if (count > 0)
        std::memcpy (buffer, data.data() + position, count);
    position += count;
    if (numBytesRead != nullptr)
        *numBytesRead = int32 (count);
    return kResultOk;
}

template <typename... MoreInterfaces>
tresult PLUGIN_API BasicMemoryStream<MoreInterfaces...>::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0 || (numBytes > 0 && buffer == nullptr))
        return kInvalidArgument;

    const auto count = size_t (numBytes);
    // Writing past the end grows the data to fit; position never exceeds the size, so no gap is
    // left.
    if (position + count > data.size())
        data.resize (position + count);
    if (count > 0)
        std::memcpy (data.data() + position, buffer, count);
    position += count;
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    return kResultOk;
}

template <typename... MoreInterfaces>
tresult PLUGIN_API BasicMemoryStream<MoreInterfaces...>::seek (int64 offset, int32 mode, int64* result)
{
    int64 base = 0;
    if (mode == IBStream::kIBSeekCur)
        base = int64 (position);
    else if (mode == IBStream::kIBSeekEnd)
        base = int64 (data.size());
    else if (mode != IBStream::kIBSeekSet)
        return kInvalidArgument;

    const auto target = base + offset;
    // Seeking exactly to the end is allowed; one byte past it, or before the start, is refused and
    // the position is left unchanged.
    if (target < 0 || target > int64 (data.size()))
        return kInvalidArgument;

    position = size_t (target);
    if (result != nullptr)
        *result = target;
    return kResultOk;
}

template <typename... MoreInterfaces>
tresult PLUGIN_API BasicMemoryStream<MoreInterfaces...>::tell (int64* where)
{
    if (where == nullptr)
        return kInvalidArgument;
    *where = int64 (position);
    return kResultOk;
}

template <typename... MoreInterfaces>
void BasicMemoryStream<MoreInterfaces...>::resize (size_t size)
{
    data.resize (size);
    // Shrinking below the position moves the position to the new end.
    position = std::min (position, size);
}

// Only these two forms are instantiated, since the member definitions live in this file.
template class BasicMemoryStream<>;
template class BasicMemoryStream<ISizeableStream>;

tresult PLUGIN_API SizeableMemoryStream::getStreamSize (int64& size)
{
    // The stated size can exceed the bytes actually held by statedSizeBeyondData.
    size = int64 (bytes().size()) + statedSizeBeyondData;
    return kResultOk;
}

tresult PLUGIN_API SizeableMemoryStream::setStreamSize (int64 size)
{
    if (size < 0)
        return kInvalidArgument;
    resize (size_t (size));
    // An explicit size replaces the stated surplus, so the next size query answers exactly what is
    // held.
    statedSizeBeyondData = 0;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue)
{
    // Each queue holds one point, at sample offset 0; any other index is refused.
    if (index != 0)
        return kInvalidArgument;
    sampleOffset = 0;
    pointValue = value;
    return kResultOk;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    // A negative index or one past the last queue gives null.
    if (index < 0 || size_t (index) >= queues.size())
        return nullptr;
    return &queues[size_t (index)];
}

#if SMTG_OS_LINUX
tresult PLUGIN_API PlugFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;
    // Registrations are not deduplicated: a handler registered twice is called twice per turn.
    handlers.emplace_back (handler, fd);
    return kResultOk;
}

tresult PLUGIN_API PlugFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    // Removes every registration of that handler, whatever its descriptor.
    handlers.erase (std::remove_if (handlers.begin(), handlers.end(),
                                    [handler] (const auto& entry) { return entry.first == handler; }),
                    handlers.end());
    return kResultOk;
}

void PlugFrame::turn()
{
    // A handler may change the registrations while it runs.
    const auto now = handlers;
    // Each handler is called with the descriptor it was registered with.
    for (const auto& [handler, fd] : now)
        handler->onFDIsSet (fd);
}
#endif

std::string toText (const Vst::TChar* text)
{
    std::string result;
    // Stops at the first zero; every character from 128 up becomes '?', and a null text gives an
    // empty string.
    for (; text != nullptr && *text != 0; ++text)
        result += *text < 128 ? char (*text) : '?';
    return result;
}

PluginHeldComponentHandler* PluginHeldComponentHandler::make (Log& log, std::chrono::milliseconds restartTakes)
{
    // Made with new, so the object is deleted by its own release() when the count reaches zero.
    return new PluginHeldComponentHandler (log, restartTakes);
}

PluginHeldComponentHandler::~PluginHeldComponentHandler()
{
    // Records whether a restart was still waiting when deletion happened.
    log.deletedInsideRestart = restartsRunning.load() != 0;
    log.deleted = true;
}

uint32 PLUGIN_API PluginHeldComponentHandler::release()
{
    // Releases that arrive while a restart waits are counted before the count drops.
    if (restartsRunning.load() != 0)
        ++log.releasesDuringRestart;
    const auto left = HostObject::release();
    // The value is kept in a local first, because the object is gone after delete and cannot be
    // read.
    if (left == 0)
        delete this;
    return left;
}

tresult PLUGIN_API PluginHeldComponentHandler::restartComponent (int32 flags)
{
    // The counter stays raised for the whole wait, which is what the release and destructor checks
    // look at.
    ++restartsRunning;
    ++log.restartsEntered;
    std::this_thread::sleep_for (restartTakes);

    // The handler's own memory after the wait: a handler deleted meanwhile
    // is used after it was freed here.
    lastRestartFlags = flags;
    // Flags from every restart are accumulated with a bitwise or, so the log shows the union of
    // all flags seen.
    log.restartFlags.fetch_or (lastRestartFlags);
    --restartsRunning;
    ++log.restartsLeft;
    return kResultOk;
}
} // namespace orq::vst3host
