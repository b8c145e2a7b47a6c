/*
 * Sets up the RTAS plug-in group from the plug-in's identity. When the host asks for effect types,
 * it makes one effect type for each declared channel layout of up to eight channels. Each type
 * gets stem formats for its input and output counts and JuceRtasProcess::create as its instance
 * factory.
 */
#include "formats/rtas/wrapper/JuceRtasGroup.h"

#include "config/PluginIdentity.h"
#include "formats/rtas/effect/CEffectType.h"
#include "formats/rtas/wrapper/JuceRtasProcess.h"

#include <memory>
#include <string>

namespace orq::wrapper::rtas
{
namespace
{
namespace Identity = BrastowORQ::Identity;

// The host shows the longest of these that fits.
const std::string plugInNames = std::string (Identity::fullName) + "\n" + Identity::pluginName;

// The feature selector the group answers with 1.
constexpr int32_t featureSelector = 14;
constexpr int32_t hostProcessingProperty32 = 6;
constexpr int32_t maximumChannels = 8;
} // namespace

JuceRtasGroup::JuceRtasGroup()
{
    SetManufacturer (Identity::manufacturer, Identity::manufacturerCode);
    SetPlugInNameAndVersion (plugInNames.c_str(), Identity::versionNumber);
    AddFeatureSelector (featureSelector);
}

JuceRtasGroup::~JuceRtasGroup() noexcept (false) = default;

int32_t JuceRtasGroup::stemFormatFor (int channels) noexcept
{
    constexpr int32_t formats[maximumChannels] = { 0, 1, 2, 3, 5, 6, 9, 10 };
    // Counts map through the table by position: 3 channels give formats[2], which is 2, while 0 or
    // 9 give -1.
    return channels >= 1 && channels <= maximumChannels ? formats[channels - 1] : -1;
}

void JuceRtasGroup::CreateEffectTypes()
{
    for (int position = 0; position < Identity::numChannelLayouts; ++position)
    {
        const auto layout = Identity::channelLayouts[position];
        // Layouts wider than the table are skipped, but their positions still count toward later
        // type ids.
        if (layout.inputs > maximumChannels || layout.outputs > maximumChannels)
            continue;

        // A side without channels takes the other side's count.
        const int inputs = layout.inputs > 0 ? layout.inputs : layout.outputs;
        const int outputs = layout.outputs > 0 ? layout.outputs : layout.inputs;

        // Ids run up from the base by layout position, so a layout's id stays the same whatever is
        // skipped before it.
        auto type = std::make_unique<::rtas::CEffectTypeRTAS> (Identity::aaxNativeTypeIdBase + uint32_t (position));
        type->SetTypeName (plugInNames.c_str());
        type->SetProperty32ForHost (hostProcessingProperty32);
        type->SetStemFormats (stemFormatFor (inputs), stemFormatFor (outputs));
        type->AddPropertyID (8);
        type->AddPropertyID (48);
        type->SetInstanceFactory (&JuceRtasProcess::create);
        // Released only after AddEffectType returns, so a throw from it still frees the type.
        AddEffectType (type.get());
        type.release();
    }
}

::rtas::CProcessGroupInterface* JuceRtasGroup::create()
{
    return new JuceRtasGroup();
}
} // namespace orq::wrapper::rtas
