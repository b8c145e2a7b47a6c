#pragma once

#include "formats/aax/AAX_CString.h"
#include "formats/aax/AAX_IDisplayDelegate.h"
#include "formats/aax/AAX_ITaperDelegate.h"
#include "formats/aax/AAX_Types.h"

class AAX_IAutomationDelegate;

// One host parameter of an effect: identifier, names, steps, kind and
// orientation, its value and default in real units, a taper for the
// normalised range and a display for texts.  Changes made on the plug-in
// side go to the host as requests; the host's value arrives through
// ApplyNormalized.  Operations in slot order.
class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;

    virtual AAX_CParamID GetIdentifier() const = 0;
    virtual void AssignName (const AAX_CString& name) = 0;
    virtual const AAX_CString& GetName() const = 0;
    // Stored under its own length: a later one of the same length replaces it.
    virtual void AddShortName (const AAX_CString& shortName) = 0;
    // The name when it fits in maxLength, else the longest short name that fits
    // (the shortest when none does).
    virtual const AAX_CString& GetShortName (int32_t maxLength) const = 0;
    virtual void ClearShortNames() = 0;
    virtual bool IsAutomatable() const = 0;
    virtual void AttachAutomationDelegate (AAX_IAutomationDelegate* delegate) = 0;
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
    virtual void AssignNormalized (double normalized) = 0;
    virtual double GetNormalized() const = 0;
    virtual void AssignDefaultNormalized (double normalized) = 0;
    virtual double GetDefaultNormalized() const = 0;
    virtual void ResetToDefault() = 0;
    virtual void AssignStepCount (int32_t stepCount) = 0;
    virtual int32_t GetStepCount() const = 0;
    virtual int32_t GetStepIndex() const = 0;
    virtual void AssignStepIndex (int32_t stepIndex) = 0;
    virtual bool GetValueTextLimited (int32_t maxLength, AAX_CString& outText) const = 0;
    virtual bool GetValueText (AAX_CString& outText) const = 0;
    // Writes the normalised value even when the text's value is out of range
    // (and answers false then).
    virtual bool ParseNormalized (const AAX_CString& text, double& outNormalized) const = 0;
    virtual bool FormatNormalizedLimited (double normalized, int32_t maxLength, AAX_CString& outText) const = 0;
    virtual bool FormatNormalized (double normalized, AAX_CString& outText) const = 0;
    virtual bool AssignFromText (const AAX_CString& text) = 0;

    // The one of each group that matches the parameter's type does its work
    // and answers true; the others answer false and touch nothing.
    virtual bool ReadBool (bool& outValue) const = 0;
    virtual bool ReadInt32 (int32_t& outValue) const = 0;
    virtual bool ReadFloat (float& outValue) const = 0;
    virtual bool ReadDouble (double& outValue) const = 0;
    virtual bool ReadText (AAX_IString& outValue) const = 0;
    virtual bool WriteBool (bool value) = 0;
    virtual bool WriteInt32 (int32_t value) = 0;
    virtual bool WriteFloat (float value) = 0;
    virtual bool WriteDouble (double value) = 0;
    virtual bool WriteText (const AAX_IString& value) = 0;

    virtual void AssignKind (int32_t kind) = 0;
    virtual int32_t GetKind() const = 0;
    virtual void AssignOrientation (int32_t orientation) = 0;
    virtual int32_t GetOrientation() const = 0;
    // A taper or display of another value type than the parameter's is ignored.
    virtual void AttachTaper (const AAX_ITaperDelegateBase& taper, bool keepRealValue) = 0;
    virtual void AttachDisplay (const AAX_IDisplayDelegateBase& display) = 0;
    // The host's value: taken over, and reported back when it changed.
    virtual void ApplyNormalized (double normalized) = 0;
};
