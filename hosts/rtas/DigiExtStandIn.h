#pragma once

// The host toolbox (DigiExt.dll) as the tests see it: every entry of the
// toolbox table, recorded and scriptable, over a small in-memory toolbox:
// ticks that tests advance, memory blocks with a leak count, in-memory
// resource files, statuses, keyboard and mouse state, regions and port state.

#include "formats/rtas/host/DigiExtInterface.h"
#include "hosts/rtas/StandInRecorder.h"
#include "hosts/rtas/ToolboxGraphics.h"
#include "hosts/rtas/ToolboxWidgets.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rtas_host
{
using rtas::HostHandle;
using rtas::HostRegion;
using rtas::Point;
using rtas::Rect;
using rtas::ResourceSwapProc;

class DigiExtStandIn
{
public:
    DigiExtStandIn();

    StandInRecorder recorder;
    ToolboxGraphics graphics;
    ToolboxWidgets widgets;

    // Time: the tick counter answers `ticks` and then moves on by `ticksPerCall`.
    void setTicks (uint32_t ticks, uint32_t ticksPerCall = 0);
    void advanceTicks (uint32_t ticks);
    void setCounter64 (uint64_t value, uint64_t stepPerCall = 0);
    size_t yieldCount() const;

    // Memory blocks still allocated, and disposals of blocks that were not.
    size_t liveBlockCount() const;
    size_t livePointerBlockCount() const;
    size_t badDisposalCount() const;
    bool isBlockLocked (HostHandle block) const;
    bool isBlockPrepared (HostHandle block) const;

    // Resource files: only files added here can be opened.
    void addResourceFile (const std::string& path);
    bool isResourceFileOpen (const std::string& path) const;
    rtas::ResourceSwapProc resourceSwapProc (const std::string& path) const;

    // Resources a file holds; opening it for reading (OpenResourceFile, by
    // a file record whose name is its path) makes it the current file, which
    // the resource lookups search.  The host's own file is current at first.
    void addResource (const std::string& path, uint32_t type, int16_t id, const std::string& name,
                      std::vector<uint8_t> data);
    bool isResourceFileOpenForReading (const std::string& path) const;
    int16_t currentResourceFile() const;
    size_t liveResourceCount() const;  // fetched and neither released nor detached
    static constexpr int16_t kHostResourceFile = 1;

    // Status answers, in order; 0 once they run out.
    void queueResourceStatus (int16_t status);
    void queueToolboxStatus (int16_t status);

    std::vector<std::string> debugMessages() const;

    // Input.
    void setKeyState (const rtas::KeyMap& keys);
    void setButtonDownPolls (int polls);   // the button reads down this many more times
    void setMousePoint (Point point);
    void setPortOrigin (Point origin);     // global = local + origin

    // Regions and port state.
    size_t liveRegionCount() const;
    void setClip (int32_t clip);
    int32_t currentClip() const;
    void setPortValues (int32_t first, int32_t second);
    std::pair<int32_t, int32_t> portValues() const;
    void setEnterHostStateResult (bool entered);
    int hostStateDepth() const;

    // 32-byte areas the toolbox keeps per host object.
    std::array<uint8_t, 32>& hostObjectArea (void* hostObject);

    void reset();

    // The toolbox's entries, by role.
#define ORQ_RTAS_DIGIEXT_METHOD(ordinal, name, result, parameters, arguments, missing) result name parameters;
    ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_DIGIEXT_METHOD)
#undef ORQ_RTAS_DIGIEXT_METHOD

    static constexpr int16_t kParamErr = -50;
    static constexpr int16_t kFileNotFound = -43;

private:
    struct Block
    {
        char* data = nullptr; // the handle points here
        std::vector<char> storage;
        int lockDepth = 0;
        bool prepared = false;
    };

    struct Resource
    {
        uint32_t type = 0;
        int16_t id = 0;
        std::string name;
        std::vector<uint8_t> data;
    };

    struct ResourceFile
    {
        int16_t refNum = 0;
        bool open = false;
        rtas::ResourceSwapProc swap = nullptr;
        bool openForReading = false;
        std::vector<Resource> resources;
    };

    ResourceFile* currentFile();
    HostHandle loadResource (const Resource& resource);

    struct Region
    {
        void* master = nullptr; // the region handle points here
        int32_t clip = 0;
    };

    void setDefaults();

    std::string blockText (HostHandle block) const; // "?" for a handle that is no block
    const Resource* resourceOfCurrentFile (uint32_t type, int16_t id);

    mutable std::mutex state;
    uint32_t ticks = 0, ticksPerCall = 0;
    uint64_t counter = 0, counterStep = 0;
    size_t yields = 0;
    std::map<HostHandle, std::unique_ptr<Block>> blocks;
    std::map<void*, std::unique_ptr<char[]>> pointerBlocks;
    size_t badDisposals = 0;
    // A file is known by its path in any spelling the system gives for it.
    struct SameFileOrder
    {
        bool operator() (const std::string& a, const std::string& b) const;
    };
    std::map<std::string, ResourceFile, SameFileOrder> resourceFiles;
    int16_t current = kHostResourceFile;
    std::map<HostHandle, const Resource*> loadedResources;
    std::deque<int16_t> resourceStatus, toolboxStatus;
    std::vector<std::string> debug;
    rtas::KeyMap keys {};
    int buttonDownPolls = 0;
    Point mouse {}, origin {};
    std::map<HostRegion, std::unique_ptr<Region>> regions;
    int32_t clip = 0;
    std::pair<int32_t, int32_t> port { 0, 0 };
    bool enterResult = true;
    int stateDepth = 0;
    std::map<void*, std::array<uint8_t, 32>> objectAreas;
};

DigiExtStandIn& TheDigiExt();
} // namespace rtas_host
