#pragma once

#include "formats/aax/AAX_PlugInInterfaces.h"
#include "formats/aax/AAX_Types.h"
#include "hosts/aax/AaxPlugInDescription.h"

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace orq::aaxhost
{
class AaxHostObjectBase;

// How the host answers a query for one identifier (interface or class).
enum class Availability
{
    present,          // the object is handed out
    absent,           // the query fails (kACFErrNoInterface)
    presentButNull,   // the query succeeds but hands out null
};

// One call the plug-in made on a host object.
struct HostCall
{
    std::string object;                   // e.g. "Controller#1"
    int slot = 0;                         // host slot (0 to 2 are IACFUnknown's)
    std::string operation;
    std::vector<std::string> arguments;   // each described as text
};

// One packet the plug-in posted through the controller.
struct PostedPacket
{
    int32_t port = 0;
    std::vector<uint8_t> bytes;
};

// What the controller tells an effect at start-up.
struct ProcessingSetup
{
    double sampleRate = 44100.0;
    int32_t inputStemFormat = kAAXStemFormat_Stereo;
    int32_t outputStemFormat = kAAXStemFormat_Stereo;
};

// What every object of one stand-in host shares: the test's script, the
// record of calls and the register of live objects.  Thread-safe.
class AaxHostState
{
public:
    // Script.
    void setAvailability (const acfIID& id, Availability availability);
    Availability availabilityOf (const acfIID& id) const;
    void setAnswer (AAX_Result answer);   // result of every recorded operation (default 0)
    AAX_Result answer() const;

    // Whether the automation delegate applies value requests to the hosted
    // effect at once, as a host does (default yes).
    void setApplyRequests (bool apply);
    bool appliesRequests() const;

    // Record.  Recording can be switched off for long runs (default on).
    void setRecording (bool on);
    void record (HostCall call);
    std::vector<HostCall> calls() const;
    // Calls of operations past IACFUnknown's (slot 3 on).
    std::vector<HostCall> operationCalls() const;
    void clearCalls();
    // Whether the controller keeps a copy of each packet's bytes (default
    // no: it then trusts the size it is given).
    void setKeepPackets (bool keep);
    bool keepsPackets() const;
    void recordPacket (PostedPacket packet);
    std::vector<PostedPacket> postedPackets() const;

    // The effect the host runs (one reference held), or null.
    void setHostedEffect (AAX_IACFEffectParameters_V2* effect);   // takes over the caller's reference
    AAX_IACFEffectParameters_V2* hostedEffect() const;
    // Gives up the reference; the caller releases it.
    AAX_IACFEffectParameters_V2* takeHostedEffect();

    // What the plug-in described when it registered (added to by every registration).
    PlugInDescription description() const;
    void changeDescription (const std::function<void (PlugInDescription&)>& change);

    void setProcessingSetup (const ProcessingSetup& setup);
    ProcessingSetup processingSetup() const;

    // Where packets posted on a port land (a data port of the running
    // instance's context); null forgets the port.  A packet is copied up to
    // the buffer's size, and the rest of the buffer is cleared.
    void setPortBuffer (int32_t port, uint8_t* buffer, size_t size);
    void deliverPacket (int32_t port, const void* data, uint32_t size);

    // The native view the view container hands out: by default a window
    // handle to a placeholder (which nothing may draw into).
    void setNativeView (int32_t kind, void* view);
    std::pair<int32_t, void*> nativeView (void* placeholder) const;

    // Register of live objects, keyed by the address of their interface.
    std::string enter (const void* address, AaxHostObjectBase& object, const std::string& kind);
    void leave (const void* address);
    // The live object whose interface is at address, or null.
    AaxHostObjectBase* findObject (const void* address) const;
    // "Name (n references)" for every object alive.
    std::vector<std::string> liveObjects() const;

    // Text for one argument as the record keeps it.
    template <class T>
    std::string describe (const T& value) const
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return std::to_string (static_cast<long long> (value));
        else if constexpr (std::is_floating_point_v<T>)
            return describeNumber (static_cast<double> (value));
        else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
            return value != nullptr ? "\"" + std::string (value) + "\"" : "null";
        else if constexpr (std::is_same_v<T, acfIID>)
            return describeIdentifier (value);
        else
        {
            static_assert (std::is_pointer_v<T>, "no description for this argument type");
            return describeAddress (reinterpret_cast<const void*> (value));
        }
    }

    static std::string describeIdentifier (const acfIID& id);

private:
    static std::string describeNumber (double number);
    std::string describeAddress (const void* address) const;

    mutable std::mutex mutex;
    std::map<acfIID, Availability> availability;
    AAX_Result scriptedAnswer = 0;
    bool applyRequests = true;
    bool recording = true;
    bool keepPackets = false;
    std::vector<HostCall> log;
    std::vector<PostedPacket> packets;
    AAX_IACFEffectParameters_V2* effect = nullptr;
    PlugInDescription plugInDescription;
    ProcessingSetup setup;
    std::map<int32_t, std::pair<uint8_t*, size_t>> portBuffers;
    bool nativeViewScripted = false;
    std::pair<int32_t, void*> scriptedView { 0, nullptr };
    struct LiveObject
    {
        std::string name;
        AaxHostObjectBase* object;
    };
    std::map<const void*, LiveObject> live;
    std::map<std::string, int> createdByKind;
};
} // namespace orq::aaxhost
