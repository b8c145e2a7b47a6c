#include "hosts/rtas/DigiExtStandIn.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace rtas_host
{
// No lock is taken here because no other thread can reach the object before construction ends.
DigiExtStandIn::DigiExtStandIn() { setDefaults(); }

// One shared instance, built on the first call; C++ makes that first construction of a
// function-local static thread-safe.
DigiExtStandIn& TheDigiExt()
{
    static DigiExtStandIn toolbox;
    return toolbox;
}

// The caller must hold `state` or be the constructor. Every field returns to its starting value,
// including the graphics and widget models, and the host's own file becomes current again.
void DigiExtStandIn::setDefaults()
{
    ticks = ticksPerCall = 0;
    counter = counterStep = 0;
    yields = 0;
    blocks.clear();
    pointerBlocks.clear();
    badDisposals = 0;
    resourceFiles.clear();
    current = kHostResourceFile;
    loadedResources.clear();
    resourceStatus.clear();
    toolboxStatus.clear();
    debug.clear();
    std::fill (std::begin (keys), std::end (keys), uint8_t (0));
    buttonDownPolls = 0;
    mouse = origin = {};
    regions.clear();
    clip = 0;
    port = { 0, 0 };
    enterResult = true;
    stateDepth = 0;
    objectAreas.clear();
    graphics.reset();
    widgets.reset();
}

void DigiExtStandIn::reset()
{
    // The recorder is not guarded by `state`, so it is cleared before the lock is taken.
    recorder.clear();
    std::lock_guard<std::mutex> guard (state);
    setDefaults();
}

//==============================================================================
void DigiExtStandIn::setTicks (uint32_t now, uint32_t perCall)
{
    // With the default `perCall` of 0, TickCount keeps answering the same value until advanceTicks
    // moves it.
    std::lock_guard<std::mutex> guard (state);
    ticks = now;
    ticksPerCall = perCall;
}

void DigiExtStandIn::advanceTicks (uint32_t elapsed)
{
    std::lock_guard<std::mutex> guard (state);
    // Unsigned addition, so the tick count wraps past 2^32 - 1 back through zero.
    ticks += elapsed;
}

void DigiExtStandIn::setCounter64 (uint64_t value, uint64_t stepPerCall)
{
    std::lock_guard<std::mutex> guard (state);
    counter = value;
    counterStep = stepPerCall;
}

size_t DigiExtStandIn::yieldCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return yields;
}

size_t DigiExtStandIn::liveBlockCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return blocks.size();
}

size_t DigiExtStandIn::livePointerBlockCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return pointerBlocks.size();
}

size_t DigiExtStandIn::badDisposalCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return badDisposals;
}

// An unknown handle reads as unlocked; only a lock depth above zero counts as locked.
bool DigiExtStandIn::isBlockLocked (HostHandle block) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = blocks.find (block);
    return found != blocks.end() && found->second->lockDepth > 0;
}

bool DigiExtStandIn::isBlockPrepared (HostHandle block) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = blocks.find (block);
    return found != blocks.end() && found->second->prepared;
}

void DigiExtStandIn::addResourceFile (const std::string& path)
{
    std::lock_guard<std::mutex> guard (state);
    // The entry is inserted before `size()` is read, so the first file added gets 21 and the
    // second 22. Paths that differ only in spelling (see SameFileOrder) land on the same entry,
    // which gets a new number.
    resourceFiles[path].refNum = int16_t (20 + resourceFiles.size());
}

bool DigiExtStandIn::isResourceFileOpen (const std::string& path) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = resourceFiles.find (path);
    return found != resourceFiles.end() && found->second.open;
}

rtas::ResourceSwapProc DigiExtStandIn::resourceSwapProc (const std::string& path) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = resourceFiles.find (path);
    return found != resourceFiles.end() ? found->second.swap : nullptr;
}

void DigiExtStandIn::addResource (const std::string& path, uint32_t type, int16_t id, const std::string& name,
                                  std::vector<uint8_t> data)
{
    std::lock_guard<std::mutex> guard (state);
    auto& file = resourceFiles[path];
    // addResource can create the file implicitly, but a number given by an earlier addResourceFile
    // is kept.
    if (file.refNum == 0)
        file.refNum = int16_t (20 + resourceFiles.size());
    file.resources.push_back ({ type, id, name, std::move (data) });
}

bool DigiExtStandIn::isResourceFileOpenForReading (const std::string& path) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = resourceFiles.find (path);
    return found != resourceFiles.end() && found->second.openForReading;
}

int16_t DigiExtStandIn::currentResourceFile() const
{
    std::lock_guard<std::mutex> guard (state);
    return current;
}

size_t DigiExtStandIn::liveResourceCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return loadedResources.size();
}

DigiExtStandIn::ResourceFile* DigiExtStandIn::currentFile()
{
    // The caller must hold `state`. A file is current only while it is open for reading and its
    // number equals `current`; added files are numbered from 21, so while the host's file 1 is
    // current this gives null and lookups find nothing.
    for (auto& [path, file] : resourceFiles)
        if (file.openForReading && file.refNum == current)
            return &file;
    return nullptr;
}

// A fetched resource is a memory block of its own holding a copy of the data.
HostHandle DigiExtStandIn::loadResource (const Resource& resource)
{
    // The caller must hold `state`. Each fetch builds a new block, so fetching the same resource
    // twice yields two handles with separate copies.
    auto block = std::make_unique<Block>();
    block->storage.assign (resource.data.begin(), resource.data.end());
    // The extra zero byte is not counted by BlockSize, which subtracts it.
    block->storage.push_back ('\0');
    block->data = block->storage.data();
    // The handle is the address of the heap-allocated Block's `data` member, so moving the
    // unique_ptr into the map does not change it.
    auto handle = &block->data;
    blocks[handle] = std::move (block);
    // The handle is also remembered as a resource, which is what lets GetResourceInfo and
    // ReleaseResource recognise it.
    loadedResources[handle] = &resource;
    return handle;
}

void DigiExtStandIn::queueResourceStatus (int16_t status)
{
    std::lock_guard<std::mutex> guard (state);
    resourceStatus.push_back (status);
}

void DigiExtStandIn::queueToolboxStatus (int16_t status)
{
    std::lock_guard<std::mutex> guard (state);
    toolboxStatus.push_back (status);
}

std::vector<std::string> DigiExtStandIn::debugMessages() const
{
    std::lock_guard<std::mutex> guard (state);
    return debug;
}

void DigiExtStandIn::setKeyState (const rtas::KeyMap& newKeys)
{
    std::lock_guard<std::mutex> guard (state);
    std::copy (std::begin (newKeys), std::end (newKeys), std::begin (keys));
}

void DigiExtStandIn::setButtonDownPolls (int polls)
{
    std::lock_guard<std::mutex> guard (state);
    buttonDownPolls = polls;
}

void DigiExtStandIn::setMousePoint (Point point)
{
    std::lock_guard<std::mutex> guard (state);
    mouse = point;
}

void DigiExtStandIn::setPortOrigin (Point newOrigin)
{
    std::lock_guard<std::mutex> guard (state);
    origin = newOrigin;
}

size_t DigiExtStandIn::liveRegionCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return regions.size();
}

void DigiExtStandIn::setClip (int32_t newClip)
{
    std::lock_guard<std::mutex> guard (state);
    clip = newClip;
}

int32_t DigiExtStandIn::currentClip() const
{
    std::lock_guard<std::mutex> guard (state);
    return clip;
}

void DigiExtStandIn::setPortValues (int32_t first, int32_t second)
{
    std::lock_guard<std::mutex> guard (state);
    port = { first, second };
}

std::pair<int32_t, int32_t> DigiExtStandIn::portValues() const
{
    std::lock_guard<std::mutex> guard (state);
    return port;
}

void DigiExtStandIn::setEnterHostStateResult (bool entered)
{
    std::lock_guard<std::mutex> guard (state);
    enterResult = entered;
}

int DigiExtStandIn::hostStateDepth() const
{
    std::lock_guard<std::mutex> guard (state);
    return stateDepth;
}

std::array<uint8_t, 32>& DigiExtStandIn::hostObjectArea (void* hostObject)
{
    std::lock_guard<std::mutex> guard (state);
    return objectAreas[hostObject];
}

//==============================================================================
uint32_t DigiExtStandIn::TickCount()
{
    // Answers the current value and then advances: after setTicks(100, 5) the calls return 100,
    // 105, 110.
    return recorder.call ("TickCount", {}, uint32_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        const auto now = ticks;
        ticks += ticksPerCall;
        return now;
    });
}

void DigiExtStandIn::ReadCounter64 (uint32_t* lowThenHigh)
{
    recorder.callVoid ("ReadCounter64", {}, [=] {
        if (lowThenHigh == nullptr)
            return;
        std::lock_guard<std::mutex> guard (state);
        // The low 32 bits go first and the high 32 bits second: a counter of 0x100000002 writes 2
        // and then 1.
        lowThenHigh[0] = uint32_t (counter);
        lowThenHigh[1] = uint32_t (counter >> 32);
        counter += counterStep;
    }, lowThenHigh);
}

void DigiExtStandIn::YieldToHost()
{
    recorder.callVoid ("YieldToHost", {}, [this] {
        std::lock_guard<std::mutex> guard (state);
        // Only counted; tests read the total with yieldCount.
        ++yields;
    });
}

HostHandle DigiExtStandIn::NewBlock (int32_t size)
{
    return recorder.call ("NewBlock", {}, HostHandle (nullptr), [=] {
        if (size < 0)
            return HostHandle (nullptr);
        auto block = std::make_unique<Block>();
        block->storage.assign (size_t (size) + 1, '\0'); // never an empty vector, so data is never null
        block->data = block->storage.data();
        // The handle points at the Block's `data` field, and `data` points at the storage, as with
        // a double-indirect block.
        auto handle = &block->data;
        std::lock_guard<std::mutex> guard (state);
        blocks[handle] = std::move (block);
        return handle;
    }, size);
}

void DigiExtStandIn::LockBlock (HostHandle block)
{
    recorder.callVoid ("LockBlock", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        if (auto found = blocks.find (block); found != blocks.end())
            ++found->second->lockDepth;
    }, block);
}

void DigiExtStandIn::UnlockBlock (HostHandle block)
{
    recorder.callVoid ("UnlockBlock", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // The depth never drops below zero, so extra unlocks do nothing.
        if (auto found = blocks.find (block); found != blocks.end() && found->second->lockDepth > 0)
            --found->second->lockDepth;
    }, block);
}

void DigiExtStandIn::DisposeBlock (HostHandle block)
{
    recorder.callVoid ("DisposeBlock", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Unknown or already disposed handles erase nothing, and each such call is counted.
        if (blocks.erase (block) == 0)
            ++badDisposals;
    }, block);
}

int32_t DigiExtStandIn::BlockSize (HostHandle block)
{
    return recorder.call ("BlockSize", {}, int32_t (0), [=] {
        std::lock_guard<std::mutex> guard (state);
        auto found = blocks.find (block);
        // The storage holds one extra byte, so NewBlock(8) allocates 9 and reports 8; an unknown
        // handle reports 0.
        return found != blocks.end() ? int32_t (found->second->storage.size() - 1) : int32_t (0);
    }, block);
}

void DigiExtStandIn::PrepareBlock (HostHandle block)
{
    recorder.callVoid ("PrepareBlock", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        if (auto found = blocks.find (block); found != blocks.end())
            found->second->prepared = true;
    }, block);
}

void* DigiExtStandIn::NewPointerBlock (int32_t size)
{
    return recorder.call ("NewPointerBlock", {}, static_cast<void*> (nullptr), [=] {
        if (size < 0)
            return static_cast<void*> (nullptr);
        // Fresh blocks hold leftovers, as the host's allocator gives them.
        auto storage = std::make_unique<char[]> (size_t (size) + 1);
        // The extra byte means a request for 0 bytes still gets its own non-null pointer.
        std::memset (storage.get(), 0xA5, size_t (size) + 1);
        void* pointer = storage.get();
        std::lock_guard<std::mutex> guard (state);
        pointerBlocks[pointer] = std::move (storage);
        return pointer;
    }, size);
}

void DigiExtStandIn::DisposePointerBlock (void* block)
{
    recorder.callVoid ("DisposePointerBlock", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Only pointers handed out by NewPointerBlock and not yet disposed are erased; anything
        // else is counted.
        if (pointerBlocks.erase (block) == 0)
            ++badDisposals;
    }, block);
}

uint8_t* DigiExtStandIn::HostObjectArea (void* hostObject)
{
    return recorder.call ("HostObjectArea", {}, static_cast<uint8_t*> (nullptr), [=] {
        if (hostObject == nullptr)
            return static_cast<uint8_t*> (nullptr);
        std::lock_guard<std::mutex> guard (state);
        // `operator[]` creates a zeroed 32-byte area on first use, the same one hostObjectArea
        // exposes. A std::map node does not move, so the pointer stays valid while the entry
        // exists.
        return objectAreas[hostObject].data();
    }, hostObject);
}

namespace
{
// Windows answers a module's path as "Z:\folder\file" where the host was
// handed "/folder/file" (Wine maps the root to a drive): one key for both.
std::string FileKey (std::string path)
{
#if defined(_WIN32)
    // On Windows, "Z:\Folder\File" becomes "/folder/file" after these three steps; on other
    // systems the path is compared as given.
    std::replace (path.begin(), path.end(), '\\', '/');
    if (path.size() >= 2 && path[1] == ':' && std::isalpha (static_cast<unsigned char> (path[0])))
        path.erase (0, 2);
    std::transform (path.begin(), path.end(), path.begin(),
                    [] (unsigned char c) { return char (std::tolower (c)); });
#endif
    return path;
}
} // namespace

bool DigiExtStandIn::SameFileOrder::operator() (const std::string& a, const std::string& b) const
{
    // Both keys are rebuilt on every comparison, so map lookups also accept any spelling FileKey
    // folds together.
    return FileKey (a) < FileKey (b);
}

int16_t DigiExtStandIn::OpenModuleResourceFile (const char* path, rtas::ResourceSwapProc swap)
{
    const std::string text = path != nullptr ? path : "";
    // Only paths added through addResourceFile or addResource can open. A null path always fails,
    // even if an empty path was added. On success the swap proc is stored for resourceSwapProc and
    // the file's number is returned.
    return recorder.call ("OpenModuleResourceFile", text, kFileNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        auto found = resourceFiles.find (text);
        if (path == nullptr || found == resourceFiles.end())
            return kFileNotFound;
        found->second.open = true;
        found->second.swap = swap;
        return found->second.refNum;
    }, path, swap);
}

int16_t DigiExtStandIn::CloseModuleResourceFile (const char* path)
{
    const std::string text = path != nullptr ? path : "";
    return recorder.call ("CloseModuleResourceFile", text, kFileNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        auto found = resourceFiles.find (text);
        // Closing a file that is not open by module path answers kFileNotFound; this does not
        // touch the open-for-reading flag.
        if (found == resourceFiles.end() || ! found->second.open)
            return kFileNotFound;
        found->second.open = false;
        return int16_t (0);
    }, path);
}

void DigiExtStandIn::CloseResourceFile (int16_t file)
{
    recorder.callVoid ("CloseResourceFile", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Every entry carrying that number stops being open for reading. If it was current, the
        // host's file takes over, so later lookups find nothing.
        for (auto& [path, entry] : resourceFiles)
            if (entry.refNum == file && entry.openForReading)
                entry.openForReading = false;
        if (current == file)
            current = kHostResourceFile;
    }, file);
}

int16_t DigiExtStandIn::CurrentResourceFile()
{
    return recorder.call ("CurrentResourceFile", {}, int16_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        return current;
    });
}

void DigiExtStandIn::UseResourceFile (int16_t file)
{
    recorder.callVoid ("UseResourceFile", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Any number is accepted; one that matches no file open for reading leaves currentFile
        // null.
        current = file;
    }, file);
}

// A file record's name is the file's whole path (the library makes its
// records with no volume or directory): a path cut to fit is not found.
int16_t DigiExtStandIn::OpenResourceFile (const rtas::HostFileRecord* file, int8_t mode)
{
    std::string text;
    // The name is length-prefixed: its first byte is the length, clamped to the record's name
    // capacity less the length byte. A null record leaves the text empty.
    if (file != nullptr)
        text.assign (reinterpret_cast<const char*> (file->name + 1),
                     std::min<size_t> (file->name[0], sizeof (file->name) - 1));
    return recorder.call ("OpenResourceFile", text, int16_t (-1), [=] {
        std::lock_guard<std::mutex> guard (state);
        auto found = resourceFiles.find (text);
        if (found == resourceFiles.end())
            return int16_t (-1);
        found->second.openForReading = true;
        // A successful open also makes this file current, so the resource lookups search it.
        current = found->second.refNum;
        return found->second.refNum;
    }, file, mode);
}

int16_t DigiExtStandIn::CountResources (uint32_t type)
{
    return recorder.call ("CountResources", fourCCText (type), int16_t (0), [=] {
        std::lock_guard<std::mutex> guard (state);
        auto* file = currentFile();
        if (file == nullptr)
            return int16_t (0);
        // Counts only resources of the given type in the current file; with no current file the
        // answer is 0.
        return int16_t (std::count_if (file->resources.begin(), file->resources.end(),
                                       [=] (const Resource& r) { return r.type == type; }));
    }, type);
}

void DigiExtStandIn::DetachResource (HostHandle resource)
{
    recorder.callVoid ("DetachResource", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // The block stays in `blocks`, so it is freed with DisposeBlock rather than
        // ReleaseResource.
        loadedResources.erase (resource); // an ordinary block from now on
    }, resource);
}

HostHandle DigiExtStandIn::GetNamedResource (uint32_t type, const uint8_t* name)
{
    const auto text = textOf (name);
    return recorder.call ("GetNamedResource", fourCCText (type) + " " + text, HostHandle (nullptr), [=] {
        std::lock_guard<std::mutex> guard (state);
        auto* file = currentFile();
        if (file == nullptr)
            return HostHandle (nullptr);
        // Names are matched without regard to case, as the host's lookup does.
        auto sameName = [&text] (const std::string& other) {
            return std::equal (text.begin(), text.end(), other.begin(), other.end(),
                               [] (char a, char b) { return std::tolower (uint8_t (a)) == std::tolower (uint8_t (b)); });
        };
        for (auto& resource : file->resources)
            if (resource.type == type && sameName (resource.name))
                return loadResource (resource);
        return HostHandle (nullptr);
    }, type, name);
}

HostHandle DigiExtStandIn::GetIndexedResource (uint32_t type, int16_t index)
{
    return recorder.call ("GetIndexedResource", fourCCText (type), HostHandle (nullptr), [=] {
        std::lock_guard<std::mutex> guard (state);
        auto* file = currentFile();
        if (file == nullptr)
            return HostHandle (nullptr);
        // Indexes start at 1 and count only resources of the given type: with types A, B, A, index
        // 2 for A is the third entry. Index 0, a negative index or one past the count gives null.
        int16_t n = 0;
        for (auto& resource : file->resources)
            if (resource.type == type && ++n == index)
                return loadResource (resource);
        return HostHandle (nullptr);
    }, type, index);
}

void DigiExtStandIn::GetResourceInfo (HostHandle resource, int16_t* id, uint32_t* type, uint8_t* name)
{
    recorder.callVoid ("GetResourceInfo", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Only handles that came from a fetch and were neither released nor detached are answered;
        // otherwise every output stays as it was.
        auto found = loadedResources.find (resource);
        if (found == loadedResources.end())
            return;
        const auto& r = *found->second;
        if (id != nullptr)
            *id = r.id;
        if (type != nullptr)
            *type = r.type;
        if (name != nullptr)
        {
            // The name is written length-prefixed and clipped to 255 bytes, so the buffer must
            // hold 256 bytes.
            const auto length = std::min<size_t> (r.name.size(), 255);
            name[0] = uint8_t (length);
            std::memcpy (name + 1, r.name.data(), length);
        }
    }, resource, id, type, name);
}

void DigiExtStandIn::ReleaseResource (HostHandle resource)
{
    recorder.callVoid ("ReleaseResource", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // A handle that is not a loaded resource is counted and its block is left alone. A loaded
        // resource whose block was already disposed is also counted.
        if (loadedResources.erase (resource) == 0 || blocks.erase (resource) == 0)
            ++badDisposals;
    }, resource);
}

int16_t DigiExtStandIn::ResourceStatus()
{
    return recorder.call ("ResourceStatus", {}, int16_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        // Queued statuses come out in order: after queueing -43 the calls return -43, then 0 from
        // then on.
        if (resourceStatus.empty())
            return int16_t (0);
        const auto status = resourceStatus.front();
        resourceStatus.pop_front();
        return status;
    });
}

int16_t DigiExtStandIn::ToolboxStatus()
{
    return recorder.call ("ToolboxStatus", {}, int16_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        if (toolboxStatus.empty())
            return int16_t (0);
        const auto status = toolboxStatus.front();
        toolboxStatus.pop_front();
        return status;
    });
}

uint8_t* DigiExtStandIn::CTextToLengthPrefixed (char* text)
{
    return recorder.call ("CTextToLengthPrefixed", text != nullptr ? text : "", static_cast<uint8_t*> (nullptr), [=] {
        if (text == nullptr)
            return static_cast<uint8_t*> (nullptr);
        // Converts in place: "abc\0" becomes "\3abc", and the shifted characters overwrite the
        // terminator. Past 255 characters only the first 255 are counted and moved.
        const auto length = std::min<size_t> (std::strlen (text), 255);
        std::memmove (text + 1, text, length);
        text[0] = char (length);
        return reinterpret_cast<uint8_t*> (text);
    }, text);
}

char* DigiExtStandIn::LengthPrefixedToCText (uint8_t* text)
{
    return recorder.call ("LengthPrefixedToCText", textOf (text), static_cast<char*> (nullptr), [=] {
        if (text == nullptr)
            return static_cast<char*> (nullptr);
        // Reverses the above in place: "\3abc" becomes "abc\0", so the buffer needs room for the
        // length plus one byte.
        const auto length = text[0];
        std::memmove (text, text + 1, length);
        text[length] = 0;
        return reinterpret_cast<char*> (text);
    }, text);
}

void DigiExtStandIn::NumberToText (int32_t number, uint8_t* text)
{
    recorder.callVoid ("NumberToText", {}, [=] {
        if (text == nullptr)
            return;
        char digits[16];
        // Sixteen bytes fit any 32-bit value (at most 11 characters). For -42 the buffer receives
        // "\3-42" with no terminator.
        const auto length = std::snprintf (digits, sizeof (digits), "%d", number);
        text[0] = uint8_t (length);
        std::memcpy (text + 1, digits, size_t (length));
    }, number, text);
}

int16_t DigiExtStandIn::CompareTexts (const uint8_t* a, const uint8_t* b, uint8_t caseSensitive, uint8_t marksSensitive)
{
    // The answer is 0 when the texts are equal and 1 otherwise, not an ordering. Case is folded
    // only when `caseSensitive` is 0, and a null text gives kParamErr.
    return recorder.call ("CompareTexts", textOf (a) + "|" + textOf (b), kParamErr, [=] {
        if (a == nullptr || b == nullptr)
            return kParamErr;
        auto folded = [caseSensitive] (std::string text) {
            if (caseSensitive == 0)
                for (auto& c : text)
                    c = char (std::tolower (static_cast<unsigned char> (c)));
            return text;
        };
        return int16_t (folded (textOf (a)) == folded (textOf (b)) ? 0 : 1);
    }, a, b, caseSensitive, marksSensitive);
}

void DigiExtStandIn::DebugMessage (const uint8_t* text)
{
    recorder.callVoid ("DebugMessage", textOf (text), [=] {
        std::lock_guard<std::mutex> guard (state);
        debug.push_back (textOf (text));
    }, text);
}

void DigiExtStandIn::ReadKeyState (uint8_t* keyState)
{
    recorder.callVoid ("ReadKeyState", {}, [=] {
        if (keyState == nullptr)
            return;
        std::lock_guard<std::mutex> guard (state);
        std::copy (std::begin (keys), std::end (keys), keyState);
    }, keyState);
}

uint8_t DigiExtStandIn::IsButtonStillDown()
{
    return recorder.call ("IsButtonStillDown", {}, uint8_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        // A mouse script takes precedence. Each poll takes one step, moves the mouse to its point
        // and reports its button; once no step comes, the button reads up.
        if (graphics.hasMouseScript())
        {
            const auto step = graphics.nextMouseStep();
            if (step)
                mouse = step->point;
            return uint8_t (step && step->down ? 1 : 0);
        }
        // Without a script the count is spent: setButtonDownPolls(2) gives 1, 1, then 0 from then
        // on.
        if (buttonDownPolls <= 0)
            return uint8_t (0);
        --buttonDownPolls;
        return uint8_t (1);
    });
}

void DigiExtStandIn::ReadMousePoint (Point* point)
{
    recorder.callVoid ("ReadMousePoint", {}, [=] {
        if (point == nullptr)
            return;
        std::lock_guard<std::mutex> guard (state);
        *point = mouse;
    }, point);
}

uint8_t DigiExtStandIn::EqualPoints (Point a, Point b)
{
    return recorder.call ("EqualPoints", {}, uint8_t (0), [=] { return uint8_t (a.v == b.v && a.h == b.h ? 1 : 0); },
                          a, b);
}

void DigiExtStandIn::UnionRects (const Rect* a, const Rect* b, Rect* result)
{
    recorder.callVoid ("UnionRects", {}, [=] {
        if (a == nullptr || b == nullptr || result == nullptr)
            return;
        *result = { std::min (a->top, b->top), std::min (a->left, b->left), std::max (a->bottom, b->bottom),
                    std::max (a->right, b->right) };
    }, a, b, result);
}

void DigiExtStandIn::GlobalToLocal (Point* point)
{
    recorder.callVoid ("GlobalToLocal", {}, [=] {
        if (point == nullptr)
            return;
        std::lock_guard<std::mutex> guard (state);
        // Local = global - origin: with origin (v 50, h 100), global (70, 120) becomes (20, 20).
        // The results are cut to 16 bits.
        point->v = int16_t (point->v - origin.v);
        point->h = int16_t (point->h - origin.h);
    }, point);
}

void DigiExtStandIn::LocalToGlobal (Point* point)
{
    recorder.callVoid ("LocalToGlobal", {}, [=] {
        if (point == nullptr)
            return;
        std::lock_guard<std::mutex> guard (state);
        // The inverse of GlobalToLocal, with the same cut to 16 bits.
        point->v = int16_t (point->v + origin.v);
        point->h = int16_t (point->h + origin.h);
    }, point);
}

void DigiExtStandIn::PointToAngle (const Rect* bounds, Point point, int16_t* degrees)
{
    recorder.callVoid ("PointToAngle", {}, [=] {
        if (bounds == nullptr || degrees == nullptr)
            return;
        // Whole degrees from straight up, growing clockwise.
        const double dx = point.h - (bounds->left + bounds->right) / 2.0;
        const double dy = point.v - (bounds->top + bounds->bottom) / 2.0;
        // M_PI is not standard C++, and MinGW leaves it out in strict mode.
        const double halfTurn = std::acos (-1.0);
        // Directly above the centre gives atan2(0, +) = 0, right gives 90 and below 180. Left
        // gives -90, which the wrap below turns into 270, so results lie in 0..359.
        auto angle = std::lround (std::atan2 (dx, -dy) * 180.0 / halfTurn);
        *degrees = int16_t (angle < 0 ? angle + 360 : angle);
    }, bounds, point, degrees);
}

double DigiExtStandIn::RealOfTwoNumbers (int32_t a, int32_t b)
{
    // The quotient, as IEEE division gives it (infinite or NaN for b = 0).
    return recorder.call ("RealOfTwoNumbers", {}, 0.0, [=] { return double (a) / double (b); }, a, b);
}

HostRegion DigiExtStandIn::NewRegion()
{
    return recorder.call ("NewRegion", {}, HostRegion (nullptr), [this] {
        auto region = std::make_unique<Region>();
        // The handle is the address of the heap-allocated Region's `master` field, which is stable
        // while the map owns the record.
        auto handle = reinterpret_cast<HostRegion> (&region->master);
        std::lock_guard<std::mutex> guard (state);
        regions[handle] = std::move (region);
        return handle;
    });
}

void DigiExtStandIn::CopyClipToRegion (HostRegion region)
{
    recorder.callVoid ("CopyClipToRegion", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        if (auto found = regions.find (region); found != regions.end())
        {
            // The number given with setClip is saved. When the graphics model has a current state,
            // its clip shape is saved too, under the same handle.
            found->second->clip = clip;
            if (auto* port = graphics.currentState())
                graphics.regionShapes[region] = port->clip;
        }
    }, region);
}

void DigiExtStandIn::SetClipFromRegion (HostRegion region)
{
    recorder.callVoid ("SetClipFromRegion", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        if (auto found = regions.find (region); found != regions.end())
        {
            clip = found->second->clip;
            // `operator[]` gives a default shape for a region that never had one copied into it.
            if (auto* port = graphics.currentState())
                port->clip = graphics.regionShapes[region];
        }
    }, region);
}

void DigiExtStandIn::DisposeRegion (HostRegion region)
{
    recorder.callVoid ("DisposeRegion", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Unknown regions are counted, and any saved shape is dropped either way.
        if (regions.erase (region) == 0)
            ++badDisposals;
        graphics.regionShapes.erase (region);
    }, region);
}

void DigiExtStandIn::SavePortValues (int32_t* first, int32_t* second)
{
    recorder.callVoid ("SavePortValues", {}, [=] {
        if (first == nullptr || second == nullptr)
            return;
        std::lock_guard<std::mutex> guard (state);
        *first = port.first;
        *second = port.second;
    }, first, second);
}

void DigiExtStandIn::RestorePortValues (int32_t first, int32_t second)
{
    recorder.callVoid ("RestorePortValues", {}, [=] {
        std::lock_guard<std::mutex> guard (state);
        port = { first, second };
    }, first, second);
}

uint8_t DigiExtStandIn::EnterHostState()
{
    return recorder.call ("EnterHostState", {}, uint8_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        // With setEnterHostStateResult(false) the call answers 0 and the depth is unchanged.
        if (! enterResult)
            return uint8_t (0);
        ++stateDepth;
        return uint8_t (1);
    });
}

void DigiExtStandIn::LeaveHostState()
{
    recorder.callVoid ("LeaveHostState", {}, [this] {
        std::lock_guard<std::mutex> guard (state);
        // There is no floor, so a leave without a matching successful enter shows as a negative
        // hostStateDepth.
        --stateDepth;
    });
}
} // namespace rtas_host
