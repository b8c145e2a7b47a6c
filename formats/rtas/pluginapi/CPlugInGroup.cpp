/*
 * Holds the plug-in types of the older API and routes host lookups and broadcasts through them. A
 * specifier record or specifier is matched against each type's default specifier. A miss falls
 * back to the group's own default type, and a plug-in id is then resolved inside the chosen type.
 * RegisterTypesOfKind copies matching types into a second set, and the count and position queries
 * read only that set. Broadcasts walk every type's plug-ins in set order and stop at the first
 * nonzero answer.
 */
#include "formats/rtas/pluginapi/CPlugInGroup.h"

#include "formats/rtas/pluginapi/HostObjectService.h"
#include "platform/FourCC.h"

#include <cstring>

namespace rtas
{
// The default type is built with this group and reads specifierValue while it is built. The group
// announces itself only after its manufacturer name is stored.
CPlugInGroup::CPlugInGroup (uintptr_t value)
    : manufacturerId (orq::fourCC ("Digi")), specifierValue (value), defaultType (this)
{
    manufacturerNames.Add (new StoredName ("Digidesign Inc."));
    AnnounceObjectCreated (this, HostObjectKind::group);
}

// Announces destruction before emptying the sets. Clear only drops the type pointers and leaves
// deleting them to whoever made them, while FreeAll releases the names.
CPlugInGroup::~CPlugInGroup()
{
    AnnounceObjectDestroyed (this);
    registeredTypes.Clear();
    types.Clear();
    manufacturerNames.FreeAll();
    groupNames.FreeAll();
}

CPlugInType* CPlugInGroup::FindTypeForSpecRecord (const SFicPlugInSpec* spec)
{
    // A null record still goes through the search, using a value-initialised specifier.
    SPlugInSpecifier specifier {};
    if (spec != nullptr)
    {
        uint32_t hostWord = 0;
        // memcpy reads the host word's four bytes without needing the record field to be aligned.
        std::memcpy (&hostWord, spec->hostWord44, sizeof (hostWord));
        specifier = { spec->manufacturerId, spec->productId, spec->typeId, hostWord, spec->instanceWord };
    }
    return FindTypeForSpecifier (&specifier);
}

CPlugInType* CPlugInGroup::FindTypeForSpecifier (const SPlugInSpecifier* specifier)
{
    if (specifier != nullptr)
        for (CSetIterator<CPlugInType> type (types); type.IsValid(); type.Next())
        {
            SPlugInSpecifier candidate {};
            type.Current()->GetDefaultSpecifier (&candidate);
            // The instance word is not compared, so specifiers that differ only there find the
            // same type, and the first match in set order wins.
            if (candidate.manufacturerId == specifier->manufacturerId && candidate.productId == specifier->productId
                && candidate.typeId == specifier->typeId && candidate.hostContext == specifier->hostContext)
                return type.Current();
        }
    // Both a null specifier and a search with no match land here.
    return GetDefaultType();
}

CPlugInType* CPlugInGroup::GetDefaultType()
{
    return &defaultType;
}

// With the base lookups neither step yields null: an unknown record gives the default type, and an
// unknown id gives that type's default plug-in.
CPlugIn* CPlugInGroup::Operation4 (const SFicPlugInSpec* spec, int32_t id)
{
    return FindTypeForSpecRecord (spec)->GetPlugIn (id);
}

CPlugIn* CPlugInGroup::Operation5 (const SPlugInSpecifier* specifier, int32_t id)
{
    return FindTypeForSpecifier (specifier)->GetPlugIn (id);
}

int32_t CPlugInGroup::GetNumRegisteredTypes()
{
    return int32_t (registeredTypes.GetCount());
}

SPlugInSpecifier* CPlugInGroup::Operation7 (SPlugInSpecifier* out, int32_t position)
{
    CPlugInType* type = registeredTypes.GetAt (position);
    // A position with no registered type, where GetAt answers null, yields the default type's
    // specifier instead.
    return (type != nullptr ? type : &defaultType)->GetDefaultSpecifier (out);
}

int32_t CPlugInGroup::Operation8 (int32_t, int32_t, int32_t) { return kErrNoMatchingType; }

int32_t CPlugInGroup::RegisterTypesOfKind (int32_t kind)
{
    // Each call appends the matching types. Types that keep the base GetTypeKind answer 3, so they
    // register only for kind 3.
    for (CSetIterator<CPlugInType> type (types); type.IsValid(); type.Next())
        if (type.Current()->GetTypeKind() == kind)
            registeredTypes.Add (type.Current());
    return 0;
}

bool CPlugInGroup::Operation10() { return false; }
void CPlugInGroup::Operation11 (int32_t) {}

void CPlugInGroup::SetSpecifierValue (uintptr_t value)
{
    specifierValue = value;
}

int32_t CPlugInGroup::GetNameOfGroup (NameBuffer& buffer)
{
    ChooseFittingName (groupNames, buffer);
    return 0;
}

int32_t CPlugInGroup::GetGroupManufacturerName (NameBuffer& buffer)
{
    ChooseFittingName (manufacturerNames, buffer);
    return 0;
}

int32_t CPlugInGroup::Operation15 (int32_t* first, int32_t* second)
{
    // Each non-null out pointer is set to 0 and null ones are skipped.
    for (auto* out : { first, second })
        if (out != nullptr)
            *out = 0;
    return 0;
}

int32_t CPlugInGroup::Operation16 (int32_t, int32_t* out, int32_t, int32_t)
{
    if (out != nullptr)
        *out = 0;
    return 0;
}

int32_t CPlugInGroup::Operation17() { return 0; }

template <typename Call>
int32_t CPlugInGroup::BroadcastToPlugIns (Call&& call)
{
    for (CSetIterator<CPlugInType> type (types); type.IsValid(); type.Next())
        for (CSetIterator<CPlugIn> plugIn (type.Current()->PlugIns()); plugIn.IsValid(); plugIn.Next())
            if (const auto result = int16_t (call (*plugIn.Current())); result != 0)
                return result;
    return 0;
}

int32_t CPlugInGroup::Broadcast18 (int32_t value)
{
    // The value is stored before any plug-in is called, so GetBroadcastValue reports it even when
    // a plug-in fails the broadcast.
    broadcastValue = value;
    return BroadcastToPlugIns ([value] (CPlugIn& plugIn) { return plugIn.Operation48 (value); });
}

int32_t CPlugInGroup::Broadcast19 (int32_t value)
{
    return BroadcastToPlugIns ([value] (CPlugIn& plugIn) { return plugIn.Operation49 (value); });
}

int32_t CPlugInGroup::Broadcast20 (int32_t value)
{
    return BroadcastToPlugIns ([value] (CPlugIn& plugIn) { return plugIn.Operation50 (value); });
}

int32_t CPlugInGroup::Broadcast21 (int32_t first, int32_t second)
{
    return BroadcastToPlugIns ([first, second] (CPlugIn& plugIn) { return plugIn.Operation51 (first, second); });
}

int32_t CPlugInGroup::Broadcast22 (uint8_t value)
{
    return BroadcastToPlugIns ([value] (CPlugIn& plugIn) { return plugIn.Operation53 (value); });
}
} // namespace rtas
