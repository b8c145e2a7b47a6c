/*
 * Answers the host's parameter slots from a parameter registry. Each query or assignment looks the
 * identifier up, reports kAAXErrUnknownParameter when it is absent and kAAXErrNullObject for a
 * null output, and otherwise forwards to the parameter. Attaching creates controller, automation
 * and transport wrappers, hooks the registry and the packet dispatcher to them, then runs
 * OnEffectStartUp; ReleaseHost undoes this at detach, at a second attach and at destruction.
 * Applied values mark packets dirty for DispatchParameterPackets and bump a change counter the
 * host reads.
 */
#include "formats/aax/AAX_CEffectParameters.h"

#include "formats/aax/AAX_Numbers.h"
#include "formats/aax/AAX_ParameterNameFitting.h"

#include <cstring>
#include <new>

AAX_CEffectParameters::AAX_CEffectParameters()
{
    // Packets may be registered before a host comes; they read this effect.
    packetDispatcher.Initialize (nullptr, this);
}

AAX_CEffectParameters::~AAX_CEffectParameters()
{
    ReleaseHost();
}

void AAX_CEffectParameters::ReleaseHost()
{
    // The registry lets go of the automation delegate before the delegate itself is deleted below.
    parameterRegistry.RemoveAllParameters();
    parameterRegistry.SetAutomationDelegate (nullptr);
    // The dispatcher is cleared and re-pointed at this effect with no controller, the state the
    // constructor leaves, so packets can be registered again before the next host.
    packetDispatcher.Clear();
    packetDispatcher.Initialize (nullptr, this);
    controller.reset();
    automationDelegate.reset();
    transport.reset();
}

AAX_Result AAX_CEffectParameters::AttachHost (IACFUnknown* hostRoot)
{
    // A second attach lets go of the first host's wrappers, parameters and packets.
    ReleaseHost();

    // A wrapper whose allocation fails stays null, and that null is what the registry and
    // dispatcher are handed.
    controller.reset (new (std::nothrow) AAX_VController (hostRoot));
    automationDelegate.reset (new (std::nothrow) AAX_VAutomationDelegate (hostRoot));
    transport.reset (new (std::nothrow) AAX_VTransport (hostRoot));

    parameterRegistry.SetAutomationDelegate (automationDelegate.get());
    packetDispatcher.Initialize (controller.get(), this);

    // A failing start-up returns its result with the wrappers kept and no bypass identifier
    // recorded.
    if (const auto result = OnEffectStartUp(); result != AAX_SUCCESS)
        return result;

    // The bypass is asked for only after start-up has had its chance to register parameters;
    // without a bypass the recorded identifier is empty.
    AAX_CString bypassIdentifier;
    GetBypassIdentifier (&bypassIdentifier);
    excludedIdentifiers.insert (bypassIdentifier.StdString());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::DetachHost()
{
    ReleaseHost();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::OnEffectStartUp()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReceiveNotification (uint32_t type, const void* data, uint32_t size)
{
    uint32_t previewing = 0;
    // Only a preview notification carrying at least four bytes is read; every other notification
    // succeeds and is ignored.
    if (type != kPreviewNotification || data == nullptr || size < sizeof (previewing))
        return AAX_SUCCESS;

    if (auto* preview = parameterRegistry.FindParameter (kPreviewID))
    {
        // Copying reads the flag without assuming that the host's buffer is aligned for a
        // uint32_t.
        std::memcpy (&previewing, data, sizeof (previewing));
        // Any nonzero word means previewing, so 1 and 0x100 both write true.
        preview->WriteBool (previewing != 0);
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterCount (int32_t* outCount)
{
    if (outCount == nullptr)
        return kAAXErrNullObject;
    *outCount = parameterRegistry.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetBypassIdentifier (AAX_IString* outIdentifier)
{
    if (outIdentifier == nullptr)
        return kAAXErrNullObject;
    const bool hasBypass = parameterRegistry.FindParameter (kMasterBypassID) != nullptr;
    // Without a registered kMasterBypassID parameter, the identifier handed back is empty.
    outIdentifier->Assign (AAX_CString (hasBypass ? kMasterBypassID : ""));
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::QueryParameterAutomatable (AAX_CParamID id, AAX_CBoolean* outAutomatable)
{
    if (outAutomatable == nullptr)
        return kAAXErrNullObject;
    *outAutomatable = 0;
    auto* parameter = parameterRegistry.FindParameter (id);
    if (parameter == nullptr)
        return kAAXErrUnknownParameter;
    *outAutomatable = parameter->IsAutomatable() ? 1 : 0;
    return AAX_SUCCESS;
}

namespace
{
// The common shape of the slots that read one thing of a parameter.
template <typename Out, typename Read>
AAX_Result readParameter (const AAX_CParameterRegistry& registry, AAX_CParamID id, Out* out, Read read)
{
    // The read is written out only after both checks pass; on either error the output is
    // untouched.
    if (out == nullptr)
        return kAAXErrNullObject;
    auto* parameter = registry.FindParameter (id);
    if (parameter == nullptr)
        return kAAXErrUnknownParameter;
    *out = read (*parameter);
    return AAX_SUCCESS;
}

// ... and of those that do one thing to it.
template <typename Act>
AAX_Result actOnParameter (const AAX_CParameterRegistry& registry, AAX_CParamID id, Act act)
{
    // There is no output to check, so an unknown identifier is the only failure.
    auto* parameter = registry.FindParameter (id);
    if (parameter == nullptr)
        return kAAXErrUnknownParameter;
    act (*parameter);
    return AAX_SUCCESS;
}
} // namespace

AAX_Result AAX_CEffectParameters::QueryParameterStepCount (AAX_CParamID id, int32_t* outStepCount)
{
    return readParameter (parameterRegistry, id, outStepCount, [] (AAX_IParameter& p) { return p.GetStepCount(); });
}

AAX_Result AAX_CEffectParameters::QueryParameterName (AAX_CParamID id, AAX_IString* outName)
{
    if (outName == nullptr)
        return kAAXErrNullObject;
    // An unknown identifier is not an error here: the name comes back empty and the call succeeds.
    auto* parameter = parameterRegistry.FindParameter (id);
    outName->Assign (parameter != nullptr ? parameter->GetName() : AAX_CString());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::QueryParameterNameFitting (AAX_CParamID id, AAX_IString* outName, int32_t maxLength)
{
    if (outName == nullptr)
        return kAAXErrNullObject;
    // As with the full name, an unknown identifier gives an empty name; a known parameter's short
    // name for maxLength is then fitted to maxLength.
    auto* parameter = parameterRegistry.FindParameter (id);
    if (parameter == nullptr)
        outName->Assign (AAX_CString());
    else
        AAX_FitParameterName (parameter->GetShortName (maxLength), maxLength, *outName);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::QueryParameterDefault (AAX_CParamID id, double* outValue)
{
    return readParameter (parameterRegistry, id, outValue, [] (AAX_IParameter& p) { return p.GetDefaultNormalized(); });
}

AAX_Result AAX_CEffectParameters::AssignParameterDefault (AAX_CParamID id, double value)
{
    return actOnParameter (parameterRegistry, id, [value] (AAX_IParameter& p) { p.AssignDefaultNormalized (value); });
}

AAX_Result AAX_CEffectParameters::QueryParameterKind (AAX_CParamID id, int32_t* outKind)
{
    return readParameter (parameterRegistry, id, outKind, [] (AAX_IParameter& p) { return p.GetKind(); });
}

AAX_Result AAX_CEffectParameters::QueryParameterOrientation (AAX_CParamID id, int32_t* outOrientation)
{
    return readParameter (parameterRegistry, id, outOrientation, [] (AAX_IParameter& p) { return p.GetOrientation(); });
}

AAX_Result AAX_CEffectParameters::LookUpParameter (AAX_CParamID id, AAX_IParameter** outParameter)
{
    if (outParameter == nullptr)
        return kAAXErrNullObject;
    *outParameter = parameterRegistry.FindParameter (id);
    // The output is written even when it is null, so a caller always sees null on error.
    return *outParameter != nullptr ? AAX_SUCCESS : kAAXErrUnknownParameter;
}

AAX_Result AAX_CEffectParameters::LookUpParameterIndex (AAX_CParamID id, int32_t* outIndex)
{
    if (outIndex == nullptr)
        return kAAXErrNullObject;
    *outIndex = parameterRegistry.IndexOfParameter (id);
    // IndexOfParameter answers a negative index for an unknown identifier, which is both written
    // out and turned into the error.
    return *outIndex >= 0 ? AAX_SUCCESS : kAAXErrUnknownParameter;
}

AAX_Result AAX_CEffectParameters::LookUpParameterIdentifier (int32_t index, AAX_IString* outIdentifier)
{
    if (outIdentifier == nullptr)
        return kAAXErrNullObject;
    auto* parameter = parameterRegistry.ParameterAt (index);
    // An index out of range writes an empty identifier and is reported as unknown.
    outIdentifier->AssignText (parameter != nullptr ? parameter->GetIdentifier() : "");
    return parameter != nullptr ? AAX_SUCCESS : kAAXErrUnknownParameter;
}

AAX_Result AAX_CEffectParameters::QueryParameterDetail (AAX_CParamID, uint32_t, int32_t* outValue)
{
    // Nothing is looked up; the output is zeroed so the caller does not read an unset value after
    // the error.
    if (outValue != nullptr)
        *outValue = 0;
    return kAAXErrUnimplemented;
}

AAX_Result AAX_CEffectParameters::ParseParameterText (AAX_CParamID id, double* outValue, const AAX_IString* text)
{
    if (outValue == nullptr)
        return kAAXErrNullObject;
    auto* parameter = parameterRegistry.FindParameter (id);
    if (parameter == nullptr)
        return kAAXErrUnknownParameter;

    double normalized = 0.0;
    // A null text counts as a conversion failure, not a null object; on any failure the output
    // keeps its old value.
    if (text == nullptr || ! parameter->ParseNormalized (AAX_CString (text->Get()), normalized))
        return kAAXErrConversion;
    *outValue = normalized;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::FormatParameterNormalized (AAX_CParamID id, double value, AAX_IString* outText,
                                                             int32_t maxLength)
{
    if (outText == nullptr)
        return kAAXErrNullObject;
    auto* parameter = parameterRegistry.FindParameter (id);
    if (parameter == nullptr)
        return kAAXErrUnknownParameter;

    AAX_CString text;
    // maxLength reaches the parameter's formatter, which may choose a shorter text; nothing is
    // written out on failure.
    if (! parameter->FormatNormalizedLimited (value, maxLength, text))
        return kAAXErrConversion;
    outText->Assign (text);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::QueryParameterValueText (AAX_CParamID id, AAX_IString* outText, int32_t maxLength)
{
    if (outText == nullptr)
        return kAAXErrNullObject;
    return actOnParameter (parameterRegistry, id, [outText, maxLength] (AAX_IParameter& p) {
        AAX_CString text;
        // The formatter's result is not checked; whatever text it leaves is handed to the host.
        p.GetValueTextLimited (maxLength, text);
        outText->Assign (text);
    });
}

AAX_Result AAX_CEffectParameters::QueryParameterNormalized (AAX_CParamID id, double* outValue)
{
    return readParameter (parameterRegistry, id, outValue, [] (AAX_IParameter& p) { return p.GetNormalized(); });
}

AAX_Result AAX_CEffectParameters::AssignParameterNormalized (AAX_CParamID id, double value)
{
    return actOnParameter (parameterRegistry, id, [value] (AAX_IParameter& p) { p.AssignNormalized (value); });
}

AAX_Result AAX_CEffectParameters::OffsetParameterNormalized (AAX_CParamID id, double delta)
{
    double current = 0.0;
    // The new value is the current one plus delta, clamped to [0, 1]: 0.9 + 0.3 assigns 1.0, and
    // 0.2 - 0.5 assigns 0.0.
    if (const auto result = QueryParameterNormalized (id, &current); result != AAX_SUCCESS)
        return result;
    return AssignParameterNormalized (id, AAX_Clamp (current + delta, 0.0, 1.0));
}

AAX_Result AAX_CEffectParameters::OpenParameterGesture (AAX_CParamID id)
{
    return actOnParameter (parameterRegistry, id, [] (AAX_IParameter& p) { p.BeginEdit(); });
}

AAX_Result AAX_CEffectParameters::CloseParameterGesture (AAX_CParamID id)
{
    return actOnParameter (parameterRegistry, id, [] (AAX_IParameter& p) { p.EndEdit(); });
}

AAX_Result AAX_CEffectParameters::ApplyParameterNormalized (AAX_CParamID id, double value)
{
    auto* parameter = parameterRegistry.FindParameter (id);
    if (parameter == nullptr)
        return kAAXErrUnknownParameter;

    // Unlike AssignParameterNormalized, this path also marks the parameter's packet dirty and
    // counts the change; the count rises even when MarkDirty fails, and that failure is what is
    // returned.
    parameter->ApplyNormalized (value);
    const auto result = packetDispatcher.MarkDirty (id);
    ++changeCount;
    return result;
}

AAX_Result AAX_CEffectParameters::ApplyParameterOffset (AAX_CParamID id, double delta)
{
    double current = 0.0;
    if (const auto result = QueryParameterNormalized (id, &current); result != AAX_SUCCESS)
        return result;
    // Same clamp as OffsetParameterNormalized, but through the apply path, so packets and the
    // change count follow the new value.
    return ApplyParameterNormalized (id, AAX_Clamp (current + delta, 0.0, 1.0));
}

AAX_Result AAX_CEffectParameters::DispatchParameterPackets()
{
    return packetDispatcher.DispatchDirty();
}

AAX_Result AAX_CEffectParameters::FillFieldDefaults (AAX_CFieldIndex, void* data, uint32_t size)
{
    // A zero size succeeds even with a null buffer, since nothing would be written.
    if (size == 0)
        return AAX_SUCCESS;
    if (data == nullptr)
        return kAAXErrNullObject;
    // Every field's default is all-zero bytes, whatever the field index.
    std::memset (data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChangeCount (int32_t* outCount)
{
    if (outCount == nullptr)
        return kAAXErrNullObject;
    const uint32_t count = changeCount.load();
    // The unsigned count's bits are copied rather than converted, so a count of 2^31 arrives as
    // INT32_MIN.
    std::memcpy (outCount, &count, sizeof (*outCount));   // the count's bits, also past 2^31
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::Reserved42 (const void*, const void*, const void*, int32_t* outValue)
{
    // The three inputs are ignored; the slot always answers 0 and success.
    if (outValue != nullptr)
        *outValue = 0;
    return AAX_SUCCESS;
}

void AAX_CEffectParameters::ForEachStoredParameter (const std::function<bool (AAX_IParameter&)>& visit) const
{
    // Walks the registry in index order, skips identifiers recorded in excludedIdentifiers (the
    // bypass taken at attach), and stops as soon as visit returns false.
    for (int32_t i = 0; i < parameterRegistry.NumParameters(); ++i)
    {
        auto* parameter = parameterRegistry.ParameterAt (i);
        if (excludedIdentifiers.count (parameter->GetIdentifier()) != 0)
            continue;
        if (! visit (*parameter))
            return;
    }
}
