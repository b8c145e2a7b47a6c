#pragma once

#include "formats/rtas/pluginapi/CDefaultPlugIn.h"
#include "formats/rtas/pluginapi/CPlugInPort.h"
#include "formats/rtas/pluginapi/CPlugInUserInterface.h"
#include "formats/rtas/pluginapi/CSNPlugInControl.h"
#include "formats/rtas/pluginapi/CSet.h"
#include "formats/rtas/pluginapi/CVoidPtrMap.h"
#include "formats/rtas/pluginapi/NameBuffer.h"

#include <cstdint>

namespace rtas
{
class CPlugInGroup;

// A kind of plug-in of the older API: it creates and holds plug-ins by id
// and answers default objects for what a plug-in does not have.
class CPlugInType
{
public:
    explicit CPlugInType (CPlugInGroup* owningGroup);
    virtual ~CPlugInType();

    CPlugInType (const CPlugInType&) = delete;
    CPlugInType& operator= (const CPlugInType&) = delete;

    virtual CPlugIn* GetPlugIn (int32_t id);
    virtual CPlugIn* GetDefaultPlugIn();
    virtual SPlugInSpecifier* GetDefaultSpecifier (SPlugInSpecifier* out);
    virtual int32_t Operation4();
    virtual int32_t GetTypeKind();
    virtual bool Operation6();
    virtual int32_t GetPlugInTypeName (NameBuffer& buffer);
    virtual int32_t Operation8 (int32_t, int32_t* out);
    virtual int32_t AddPlugIn (int32_t* id);
    virtual int32_t AddPlugInForSpec (const SFicPlugInSpec* spec);
    virtual int32_t RemovePlugIn (int32_t id);
    virtual CPlugIn* CreatePlugIn (int32_t id);

    // Takes ownership of a name made with new.
    void AddName (NameBuffer* name) { typeNames.Add (name); }

    CSet<CPlugIn>& PlugIns() noexcept { return plugIns; }
    CPlugInGroup* GetGroup() const noexcept { return group; }
    CDefaultPlugInPort& DefaultPort() noexcept { return defaultPort; }
    CDefaultPlugInControl& DefaultControl() noexcept { return defaultControl; }
    CDefaultPlugInUserInterface& DefaultUserInterface() noexcept { return defaultUserInterface; }

private:
    SPlugInSpecifier DefaultSpecifier();

    CSet<NameBuffer> typeNames;
    CSet<CPlugIn> plugIns;
    CPlugInGroup* group;
    CVoidPtrMap plugInsByID;
    CDefaultPlugIn defaultPlugIn;
    CDefaultPlugInPort defaultPort;
    CDefaultPlugInControl defaultControl;
    CDefaultPlugInUserInterface defaultUserInterface;
};

// The type a group answers when no type of its own matches.
class CDefaultPlugInType : public CPlugInType
{
public:
    using CPlugInType::CPlugInType;

    int32_t AddPlugIn (int32_t*) override { return kErrNoMatchingType; }
    int32_t RemovePlugIn (int32_t) override { return kErrNoMatchingType; }
};
} // namespace rtas
