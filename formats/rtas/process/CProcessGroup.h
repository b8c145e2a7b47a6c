#pragma once

#include "formats/rtas/process/CProcessGroupInterface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rtas
{
class CProcessType;

// The plug-in group with its process types: finds the type named by a
// routine's type id and lets it answer (the type finds the instance), and
// answers the group-wide operations itself.
class CProcessGroup : public CProcessGroupInterface
{
public:
    // Thrown by AddProcessType for a null type or a group without its list.
    class AddProcessTypeEx
    {
    };

    CProcessGroup();
    ~CProcessGroup() noexcept (false) override;

    // Operations handed to the type named by the first argument.
#define ORQ_RTAS_GROUP_IGNORE(...)
#define ORQ_RTAS_GROUP_DECLARE_FORWARD(slot, result, name, parameters, arguments, ...) result name parameters override;
    ORQ_RTAS_PROCESS_GROUP_TABLE (ORQ_RTAS_GROUP_IGNORE, ORQ_RTAS_GROUP_IGNORE, ORQ_RTAS_GROUP_DECLARE_FORWARD)
#undef ORQ_RTAS_GROUP_DECLARE_FORWARD
#undef ORQ_RTAS_GROUP_IGNORE

    // Operations the group answers itself.
    int32_t Initialise() override;
    int32_t GetTypeName (uint32_t typeId, int32_t maxLength, uint8_t* name) override;
    int32_t SetSampleRate (int32_t rate) override;
    int32_t Routine125 (int32_t value) override;
    int32_t SetTimeCodeInfo (SFicTimeCodeInfo* info) override;
    int32_t Routine16() override;
    int32_t Routine18() override;
    int32_t CreateInstance (uint32_t typeId, int32_t* instance) override;
    int32_t DeleteInstance (uint32_t typeId, int32_t instance) override;
    int32_t CountProcessTypes (int16_t* count) override;
    int32_t GetDSPAssignment (int32_t* out1, int32_t* out2, uint32_t typeId, int32_t instance, int32_t value) override;
    int32_t GetDSPAssignmentAgain (int32_t* out1, int32_t* out2, uint32_t typeId, int32_t instance,
                                   int32_t value) override;
    int32_t Routine69 (uint8_t flag) override;
    int32_t Routine72 (uint8_t flag) override;
    int32_t AcceptTypeCategory (int32_t category) override;
    int32_t GetTypeProperty (uint32_t typeId, int32_t property, int32_t* value) override;
    int32_t GetStringForKey (uint32_t typeId, int32_t instance, int32_t key, uint8_t* text) override;
    int32_t SetSharedValue (int32_t a, int32_t value) override;
    int32_t Lock() override;
    bool TryLock() override;
    int32_t Unlock() override;

    // Slots 172 to 183, after the interface's.
    virtual int32_t CreateGroupLock();
    virtual int32_t DestroyGroupLock();
    virtual int32_t ReleaseResources();
    virtual int32_t RegisterDAEServer();
    virtual int32_t UnregisterDAEServer();
    virtual int32_t CreateProcessTypes();
    virtual int32_t ReorderTypes();
    virtual int32_t NumberTypes();
    virtual int32_t DeleteTypes();
    virtual CProcessType* GetType (uint32_t typeId);
    virtual CProcessType* FindType (uint32_t typeId);
    virtual int32_t GetGroupName (uint8_t* name, int32_t maxLength) = 0;

    // Appends a type (the group deletes it with the others).
    void AddProcessType (CProcessType* type);

    // The type at a 1-based type index; CDAEError kErrUnknownProcessType when none.
    CProcessType* FindProcessTypeOrThrow (int32_t typeIndex);

    // The type index of the type with the id (kErrUnknownProcessType thrown when none).
    int16_t GetTypeIndexOf (uint32_t typeId);

    // The library's resource bracket as members of the group.
    static int16_t BeginUsePlugInResources();
    static void EndUsePlugInResources (int16_t previous);

    // The types in list order (empty before Initialise and after DeleteTypes).
    std::vector<CProcessType*> ProcessTypes() const;
    int32_t GetLiveInstanceCount() const noexcept { return liveInstanceCount; }
    int32_t GetLockDepth() const noexcept { return lockDepth; }

protected:
    std::unique_ptr<std::vector<CProcessType*>> processTypeList;
    int32_t liveInstanceCount = 0;
    void* groupLock = nullptr;
    int32_t lockDepth = 0;

private:
    bool IsOffered (CProcessType& type);
    template <typename Operation>
    int32_t Broadcast (Operation&& operation);
    void EndFirstInstanceBracket();
};
} // namespace rtas
