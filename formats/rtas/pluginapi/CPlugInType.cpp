/*
 * Keeps a type's plug-ins both in a set that owns them and in a map keyed by id, and answers
 * default objects when a lookup misses. AddPlugIn checks the id, asks CreatePlugIn for an
 * instance, records it in both places and publishes its description; RemovePlugIn undoes each of
 * those steps. AddPlugInForSpec lends the group a specifier value taken from the host record for
 * the length of one AddPlugIn.
 */
#include "formats/rtas/pluginapi/CPlugInType.h"

#include "formats/rtas/pluginapi/CPlugInGroup.h"
#include "formats/rtas/pluginapi/HostObjectService.h"
#include "platform/FourCC.h"

#include <cstring>

namespace rtas
{
// group is declared before defaultPlugIn, so DefaultSpecifier can read it here. The default port,
// control and user interface are bound to the default plug-in, and the control adds itself to that
// plug-in's controls.
CPlugInType::CPlugInType (CPlugInGroup* owningGroup)
    : group (owningGroup),
      defaultPlugIn (DefaultSpecifier(), this),
      defaultPort (&defaultPlugIn),
      defaultControl (&defaultPlugIn),
      defaultUserInterface (&defaultPlugIn)
{
    AnnounceObjectCreated (this, HostObjectKind::type);
}

// Owned plug-ins are deleted before the type announces its own destruction.
CPlugInType::~CPlugInType()
{
    plugIns.DeleteAll();
    AnnounceObjectDestroyed (this);
    typeNames.FreeAll();
}

// Runs while the type is being built, so it always answers this class's
// specifier.
SPlugInSpecifier CPlugInType::DefaultSpecifier()
{
    SPlugInSpecifier specifier {};
    GetDefaultSpecifier (&specifier);
    return specifier;
}

CPlugIn* CPlugInType::GetPlugIn (int32_t id)
{
    // An id that is not in the map gives the default plug-in, never null.
    if (auto* plugIn = static_cast<CPlugIn*> (plugInsByID.Find (uint32_t (id))))
        return plugIn;
    return GetDefaultPlugIn();
}

CPlugIn* CPlugInType::GetDefaultPlugIn()
{
    return &defaultPlugIn;
}

SPlugInSpecifier* CPlugInType::GetDefaultSpecifier (SPlugInSpecifier* out)
{
    // The manufacturer field carries the no-matching-type code as an unsigned value. Without a
    // group, the host context is 0.
    if (out != nullptr)
        *out = { uint32_t (kErrNoMatchingType), orq::fourCC ("    "), orq::fourCC ("    "),
                 group != nullptr ? group->GetSpecifierValue() : 0, 0 };
    return out;
}

int32_t CPlugInType::Operation4() { return 0; }
int32_t CPlugInType::GetTypeKind() { return 3; }
bool CPlugInType::Operation6() { return false; }

int32_t CPlugInType::GetPlugInTypeName (NameBuffer& buffer)
{
    ChooseFittingName (typeNames, buffer);
    return 0;
}

int32_t CPlugInType::Operation8 (int32_t, int32_t* out)
{
    if (out != nullptr)
        *out = 0;
    return 0;
}

int32_t CPlugInType::AddPlugIn (int32_t* id)
{
    if (id == nullptr)
        return kErrNullArgument;
    // An id already in the map is refused before anything is created.
    if (plugInsByID.Find (uint32_t (*id)) != nullptr)
        return kErrUnknownInstance;

    CPlugIn* plugIn = CreatePlugIn (*id);
    // The base CreatePlugIn answers null, so a type that does not override it ends here with the
    // caller's id set to 0.
    if (plugIn == nullptr)
    {
        *id = 0;
        return kErrNullArgument;
    }

    plugIns.Add (plugIn);
    plugInsByID.Set (uint32_t (*id), plugIn);
    plugIn->PublishPlugInDescription();
    return 0;
}

int32_t CPlugInType::AddPlugInForSpec (const SFicPlugInSpec* spec)
{
    if (spec == nullptr || group == nullptr)
        return kErrNullArgument;

    uint32_t value = 0;
    std::memcpy (&value, spec->hostWord44, sizeof (value));
    int32_t id = int32_t (spec->instanceWord);

    // The previous value is put back on both the normal path and the exception path.
    const uintptr_t saved = group->GetSpecifierValue();
    group->SetSpecifierValue (value);
    int32_t result = 0;
    try
    {
        result = AddPlugIn (&id);
    }
    catch (...)
    {
        group->SetSpecifierValue (saved);
        throw;
    }
    group->SetSpecifierValue (saved);
    return result;
}

int32_t CPlugInType::RemovePlugIn (int32_t id)
{
    auto* plugIn = static_cast<CPlugIn*> (plugInsByID.Find (uint32_t (id)));
    // The plug-in must be found both in the map and in the owning set before it is removed and
    // deleted.
    if (plugIn == nullptr || ! plugIns.Contains (plugIn))
        return kErrNotInList;

    plugIns.Remove (plugIn);
    plugInsByID.Remove (uint32_t (id));
    delete plugIn;
    return 0;
}

CPlugIn* CPlugInType::CreatePlugIn (int32_t)
{
    return nullptr;
}
} // namespace rtas
