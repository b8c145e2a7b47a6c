#pragma once

#include "formats/rtas/pluginapi/CPlugInType.h"
#include "formats/rtas/pluginapi/CSet.h"
#include "formats/rtas/pluginapi/NameBuffer.h"

#include <cstdint>

namespace rtas
{
// The group of the older plug-in API: it owns the plug-in types, finds one
// for a specifier and passes broadcasts to every plug-in.  Nothing in this
// plug-in hands a group to the host.
class CPlugInGroup
{
public:
    explicit CPlugInGroup (uintptr_t specifierValue);
    virtual ~CPlugInGroup();

    CPlugInGroup (const CPlugInGroup&) = delete;
    CPlugInGroup& operator= (const CPlugInGroup&) = delete;

    virtual CPlugInType* FindTypeForSpecRecord (const SFicPlugInSpec* spec);
    virtual CPlugInType* FindTypeForSpecifier (const SPlugInSpecifier* specifier);
    virtual CPlugInType* GetDefaultType();
    virtual CPlugIn* Operation4 (const SFicPlugInSpec* spec, int32_t id);
    virtual CPlugIn* Operation5 (const SPlugInSpecifier* specifier, int32_t id);
    virtual int32_t GetNumRegisteredTypes();
    virtual SPlugInSpecifier* Operation7 (SPlugInSpecifier* out, int32_t position);
    virtual int32_t Operation8 (int32_t, int32_t, int32_t);
    virtual int32_t RegisterTypesOfKind (int32_t kind);
    virtual bool Operation10();
    virtual void Operation11 (int32_t);
    virtual void SetSpecifierValue (uintptr_t value);
    virtual int32_t GetNameOfGroup (NameBuffer& buffer);
    virtual int32_t GetGroupManufacturerName (NameBuffer& buffer);
    virtual int32_t Operation15 (int32_t* first, int32_t* second);
    virtual int32_t Operation16 (int32_t, int32_t* out, int32_t, int32_t);
    virtual int32_t Operation17();
    virtual int32_t Broadcast18 (int32_t value);
    virtual int32_t Broadcast19 (int32_t value);
    virtual int32_t Broadcast20 (int32_t value);
    virtual int32_t Broadcast21 (int32_t first, int32_t second);
    virtual int32_t Broadcast22 (uint8_t value);

    // The group holds its types but does not own them; it owns its names
    // (made with new).
    void AddType (CPlugInType* type) { types.Add (type); }
    void AddName (NameBuffer* name) { groupNames.Add (name); }

    uintptr_t GetSpecifierValue() const noexcept { return specifierValue; }
    uint32_t GetManufacturerId() const noexcept { return manufacturerId; }
    int32_t GetBroadcastValue() const noexcept { return broadcastValue; }

private:
    // Calls one operation of every plug-in of every type in order and
    // answers the first failure.
    template <typename Call>
    int32_t BroadcastToPlugIns (Call&& call);

    CSet<NameBuffer> groupNames;
    uint32_t manufacturerId;
    CSet<NameBuffer> manufacturerNames;
    int32_t groupValue = 1;
    // Before the default type, which reads it while it is built.
    uintptr_t specifierValue;
    CDefaultPlugInType defaultType;
    CSet<CPlugInType> types;
    CSet<CPlugInType> registeredTypes;
    int32_t broadcastValue = 0;
};
} // namespace rtas
