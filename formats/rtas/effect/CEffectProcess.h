#pragma once

#include "formats/rtas/effect/AOSInfoList.h"
#include "formats/rtas/dsp/CDSPProcess.h"
#include "formats/rtas/effect/ChunkDataParser.h"
#include "formats/rtas/process/MeterCache.h"
#include "platform/FourCC.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rtas
{
// The part of every effect instance that does not depend on how it
// processes audio: its controls with an optional master bypass, the
// channel and stem information of its type, meters read through a meter
// cache, the settings chunks it offers with the controls-state chunk, the
// base of its control-surface names and its keyed texts.
class CEffectProcess : public CDSPProcess
{
public:
    static constexpr uint32_t kControlsStateChunkID = orq::fourCC ("elck");
    static constexpr const char* kControlsStateChunkName = "Complete Controls State";
    static constexpr uint32_t kMIDIChunkID = orq::fourCC ("midi");

    // Who reads the meters here, among the meter cache's readers.
    static constexpr uint8_t kMeterReader = 101;

    // What a registered chunk measures until its class answers for it.
    static constexpr int32_t kUnmeasuredChunkSize = -152;

    CEffectProcess();
    ~CEffectProcess() override;

    // Own operations, after the DSP process's.
    virtual int32_t TypeEventHook (EventRecord* event);
    // Adds the instance's controls; called once by Initialise.
    virtual void SetUpControls();
    // Asked when the view did not take a key.
    virtual bool HandleEventFallback (EventRecord* event);
    virtual int32_t RestoreControlFromChunk (int32_t control, bool direct);
    // Loads the record into the controls-state parser: 0, with no entries
    // for a record that is not whole (kErrNullArgument without a record).
    virtual int32_t LoadControlsChunk (SFicPlugInChunk* chunk);
    virtual void SetSideChainConnected();
    virtual void ClearSideChainConnected();

    // Overrides of the instance's operations.
    int32_t Initialise() override;
    int32_t HandleKeyEvent (EventRecord* event, uint8_t* handled) override;
    int32_t SetBypass (int32_t control, uint8_t bypassed) override;
    int32_t GetNumInputs (int16_t* count) override;
    int32_t GetNumOutputs (int16_t* count) override;
    int32_t GetMasterBypassControlIndex (int32_t* index) override;
    int32_t IsBypassed (int32_t control, uint8_t* bypassed) override;
    int32_t GetNumMeters (int32_t* count) override;
    int32_t GetMeterValue (int32_t meter, int32_t* value) override;
    int32_t GetMeterOrientation (int32_t meter, EMeterOrientation* orientation) override;
    int32_t GetNumMetersOfType (EMeterType type, int32_t* count) override;
    int32_t GetMeterIndexOfType (EMeterType type, int32_t n, int32_t* index) override;
    int32_t GetClipIndicator (uint8_t* clipped) override;
    int32_t ResetMeters() override;
    int32_t CountChunks (int32_t* count) override;
    int32_t GetChunkIDAt (int32_t index, uint32_t* chunkId) override;
    int32_t GetChunkName (uint32_t chunkId, uint8_t* name) override;
    int32_t MeasureChunk (uint32_t chunkId, int32_t* size) override;
    int32_t FillChunk (uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t ApplyChunk (uint32_t chunkId, SFicPlugInChunk* chunk) override;
    int32_t CompareChunk (SFicPlugInChunk* chunk, uint8_t* same) override;
    int32_t GetBaseName (uint8_t* name) override;
    int32_t GetStringForKey (int32_t key, uint8_t* text) override;
    int32_t GetStemInfoCount (int32_t* count) override;
    int32_t GetStemInfo (int32_t stem, SFicPlugInStemInfo* info) override;
    IProcessView* CreateView() override; // a dialog view of the kept dialog resource id

    // Registers a chunk the instance offers, in the order the host sees them.
    void AddChunk (const char* name, uint32_t chunkId);

    // Makes control 1 the master bypass; when it is a discrete control its
    // id is left out of the controls-state chunk (true).
    bool UseMasterBypassControl();

    void ExcludeControlFromChunk (uint32_t controlId);

    // Whether the control is the instance's master bypass (never when it has none).
    bool IsMasterBypassControl (int32_t control) const noexcept
    {
        return masterBypassControl != 0 && control == masterBypassControl;
    }

    // The controls-state parser filled with every continuous and discrete
    // control's current value, but the excluded ones.
    void BuildControlsChunk();

    const ChunkDataParser& GetControlsStateParser() const noexcept { return controlsState; }
    int32_t GetSideChainInputIndex() const noexcept { return sideChainInput; }
    bool IsSideChainConnected() const noexcept { return sideChainConnected != 0; }
    int32_t GetProcessingCategory() const noexcept { return processingCategory; }

protected:
    // A registered chunk: its id and name; its size until measured.
    struct RegisteredChunk
    {
        uint32_t id;
        std::string name;
        int32_t size;
    };

    const RegisteredChunk* FindRegisteredChunk (uint32_t chunkId) const;

    ChunkDataParser controlsState;
    AOSInfoList stemList;
    std::vector<RegisteredChunk> chunks;
    bool hasCustomChunk = false;
    int16_t dialogResourceId = -1;

    // Keyed texts the host may ask for; none in this system.
    struct KeyedText
    {
        int32_t key;
        std::string text;
    };
    std::vector<KeyedText> keyedTexts;

private:
    // The meter cache's view of this instance.
    class MeterSource : public IMeterSource
    {
    public:
        explicit MeterSource (CEffectProcess& process) : process (process) {}
        void RefreshMeters (int32_t* values, uint8_t* clips) override;
        bool HasNewMeterValues() const override;
        void ClearNewMeterValues() override;
        int32_t GetMeterTypeCategory() const override;

    private:
        CEffectProcess& process;
    };

    bool IsMeter (int32_t meter) const noexcept { return meter >= 1 && meter <= meterCount; }
    bool IsExcluded (uint32_t controlId) const { return excludedControls.count (controlId) != 0; }

    // Whether the current value of the control equals the stored one; true
    // when the chunk holds no entry for it.
    bool MatchesStoredValue (int32_t control);

    int32_t processingCategory = 0;
    uint8_t sideChainConnected = 0;
    int32_t sideChainInput = 0;
    int32_t masterBypassControl = 0;
    int32_t meterCount = 0;
    std::unique_ptr<int32_t[]> meterValues;
    std::unique_ptr<uint8_t[]> meterClips;
    MeterSource meterSource { *this };
    MeterCache meterCache;
    int32_t controlsChunkSize = 0;
    std::set<uint32_t> excludedControls;
    int32_t chunkControlCount = 0;
    int32_t stemFormats[3] = { -100, -100, -100 };
    int16_t inputCount = 0;
    int16_t outputCount = 0;
};

// The name of a control's entry in the controls-state chunk: the id's four
// characters, first character first, up to the first zero byte.
std::string ControlEntryName (uint32_t controlId);
} // namespace rtas
