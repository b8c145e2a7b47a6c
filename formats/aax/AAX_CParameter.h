/*
 * Holds one parameter's value, default, names and step layout. A taper maps real values to and
 * from the host's 0..1 positions, and a display maps them to and from text. Changes made on the
 * plug-in side go through SetRealValue: while an automation delegate is attached, it only posts a
 * request wrapped in a gesture, and the stored value moves when the host calls ApplyNormalized,
 * which reports it back. Without a delegate the change is applied at once. Typed reads and writes
 * succeed only for the parameter's own value type.
 */
#pragma once

#include "formats/aax/AAX_IAutomationDelegate.h"
#include "formats/aax/AAX_IParameter.h"
#include "formats/aax/AAX_Numbers.h"

#include <atomic>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <type_traits>

// AAX_IParameter for values of type T (bool, float).  The value is read
// and set from the host's threads and the editor's at once.
template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    static constexpr size_t kIdentifierCapacity = 32;   // 31 characters and the NUL

    AAX_CParameter (AAX_CParamID identifier, const AAX_CString& name, T defaultValue,
                    const AAX_ITaperDelegate<T>& taper, const AAX_IDisplayDelegate<T>& display,
                    bool automatable)
        : name (name), automatable (automatable), taper (taper.Duplicate()), display (display.Duplicate()),
          value (defaultValue), defaultValue (defaultValue)
    {
        // The zero-filled array plus a copy one short of the capacity keeps a NUL at the end; a
        // longer identifier is cut to 31 characters, and a null one leaves it empty.
        if (identifier != nullptr)
            std::strncpy (this->identifier, identifier, kIdentifierCapacity - 1);

        // Kind 0 means two states, kind 1 a continuous control.
        while (stepCount == 0)
            stepCount = kind == 0 ? 2 : 128;

        // No delegate is attached yet, so the default is applied at once through ApplyNormalized,
        // which also clears the initial reportPending.
        SetRealValue (defaultValue);
    }

    ~AAX_CParameter() override
    {
        if (automationDelegate != nullptr)
            automationDelegate->UnregisterParameter (identifier);
    }

    AAX_CParameter (const AAX_CParameter&) = delete;
    AAX_CParameter& operator= (const AAX_CParameter&) = delete;

    // Every change made on the plug-in side: a request to the host when one
    // is attached (the value moves when the host applies it), else at once.
    void SetRealValue (T realValue)
    {
        const double normalized = taper->ToNormalized (realValue);
        if (automationDelegate != nullptr)
        {
            // With a delegate the stored value is not touched here; the request goes to the host
            // between a gesture begin and end.
            BeginEdit();
            automationDelegate->PostValueRequest (identifier, normalized);
            EndEdit();
        }
        else
        {
            reportPending = true;
            ApplyNormalized (normalized);
        }
    }

    T GetRealValue() const noexcept { return value.load(); }
    T GetRealDefault() const noexcept { return defaultValue; }

    AAX_CParamID GetIdentifier() const override { return identifier; }
    void AssignName (const AAX_CString& newName) override { name = newName; }
    const AAX_CString& GetName() const override { return name; }

    void AddShortName (const AAX_CString& shortName) override
    {
        // Keyed by length, so a second short name of the same length replaces the first.
        shortNames[static_cast<int32_t> (shortName.Length())] = shortName;
    }

    const AAX_CString& GetShortName (int32_t maxLength) const override
    {
        if (shortNames.empty() || int64_t (maxLength) >= int64_t (name.Length()))
            return name;

        // upper_bound finds the first name longer than maxLength. Example: short names "Vol" (3)
        // and "Volume" (6) with maxLength 5 give "Vol"; with maxLength 2 the result is begin, and
        // "Vol" is returned anyway.
        auto fitting = shortNames.upper_bound (maxLength);
        if (fitting == shortNames.begin())
            return fitting->second;   // none fits: the shortest
        return std::prev (fitting)->second;
    }

    void ClearShortNames() override { shortNames.clear(); }
    bool IsAutomatable() const override { return automatable; }

    void AttachAutomationDelegate (AAX_IAutomationDelegate* delegate) override
    {
        // The previous delegate is unregistered first, so the identifier stays registered only
        // with the current one.
        if (automationDelegate != nullptr)
            automationDelegate->UnregisterParameter (identifier);
        automationDelegate = delegate;
        if (automationDelegate != nullptr)
            automationDelegate->RegisterParameter (identifier);
    }

    void BeginEdit() override
    {
        if (automationDelegate != nullptr)
            automationDelegate->PostGestureBegin (identifier);
    }

    void EndEdit() override
    {
        if (automationDelegate != nullptr)
            automationDelegate->PostGestureEnd (identifier);
    }

    void AssignNormalized (double normalized) override { SetRealValue (taper->ToReal (normalized)); }
    double GetNormalized() const override { return taper->ToNormalized (value.load()); }
    // The result of ToReal is constrained again before it becomes the default.
    void AssignDefaultNormalized (double normalized) override { defaultValue = taper->Constrain (taper->ToReal (normalized)); }
    double GetDefaultNormalized() const override { return taper->ToNormalized (defaultValue); }
    void ResetToDefault() override { SetRealValue (defaultValue); }

    void AssignStepCount (int32_t steps) override { stepCount = steps; }
    int32_t GetStepCount() const override { return stepCount; }

    int32_t GetStepIndex() const override
    {
        const int32_t steps = GetStepCount();
        if (steps < 2)
            return 0;
        const double last = double (steps) - 1.0;
        // Rounds to the nearest step: with 5 steps last is 4, and a position of 0.6 gives 0.6 /
        // 0.25 + 0.5 = 2.9, so index 2; a position of 0.7 gives 3.3, so index 3.
        const double index = AAX_NormalizedOrZero (GetNormalized()) / (1.0 / last) + 0.5;
        return static_cast<int32_t> (AAX_Clamp (index, 0.0, last));
    }

    void AssignStepIndex (int32_t stepIndex) override
    {
        const int32_t steps = GetStepCount();
        if (steps < 2)
            return;
        // With 5 steps, index 3 gives 3 × 0.25 = 0.75; indices past either end are clamped to 0 or
        // 1.
        AssignNormalized (AAX_Clamp (double (stepIndex) * (1.0 / (double (steps) - 1.0)), 0.0, 1.0));
    }

    bool GetValueTextLimited (int32_t maxLength, AAX_CString& outText) const override
    {
        return display->ValueToTextLimited (value.load(), maxLength, outText);
    }

    bool GetValueText (AAX_CString& outText) const override { return display->ValueToText (value.load(), outText); }

    bool ParseNormalized (const AAX_CString& text, double& outNormalized) const override
    {
        T parsed {};
        if (! display->TextToValue (text, parsed))
            return false;
        outNormalized = taper->ToNormalized (parsed);
        // outNormalized is written even for an out-of-range value, which then answers false.
        return InRange (parsed);
    }

    bool FormatNormalizedLimited (double normalized, int32_t maxLength, AAX_CString& outText) const override
    {
        const T real = taper->ToReal (normalized);
        // The text is written even when the real value is out of range; only the answer turns
        // false.
        return display->ValueToTextLimited (real, maxLength, outText) && InRange (real);
    }

    bool FormatNormalized (double normalized, AAX_CString& outText) const override
    {
        const T real = taper->ToReal (normalized);
        return display->ValueToText (real, outText) && InRange (real);
    }

    bool AssignFromText (const AAX_CString& text) override
    {
        T parsed {};
        if (! display->TextToValue (text, parsed))
            return false;
        SetRealValue (parsed);
        return true;
    }

    // Each typed read succeeds only when its type is T: a float parameter answers ReadFloat and
    // fails ReadBool, ReadInt32 and ReadDouble.
    bool ReadBool (bool& out) const override          { return Read (out); }
    bool ReadInt32 (int32_t& out) const override      { return Read (out); }
    bool ReadFloat (float& out) const override        { return Read (out); }
    bool ReadDouble (double& out) const override      { return Read (out); }
    bool ReadText (AAX_IString& out) const override
    {
        if constexpr (std::is_same_v<T, AAX_CString>)
        {
            out.Assign (value.load());
            return true;
        }
        return false;
    }

    // Writes go through SetRealValue, so while a delegate is attached they are requests too.
    bool WriteBool (bool newValue) override           { return Write (newValue); }
    bool WriteInt32 (int32_t newValue) override       { return Write (newValue); }
    bool WriteFloat (float newValue) override         { return Write (newValue); }
    bool WriteDouble (double newValue) override       { return Write (newValue); }
    bool WriteText (const AAX_IString& newValue) override
    {
        if constexpr (std::is_same_v<T, AAX_CString>)
        {
            SetRealValue (AAX_CString (newValue.Get()));
            return true;
        }
        return false;
    }

    void AssignKind (int32_t newKind) override { kind = newKind; }
    int32_t GetKind() const override { return kind; }
    void AssignOrientation (int32_t newOrientation) override { orientation = newOrientation; }
    int32_t GetOrientation() const override { return orientation; }

    void AttachTaper (const AAX_ITaperDelegateBase& newTaper, bool keepRealValue) override
    {
        // A taper for another value type is ignored without any error.
        const auto* typed = dynamic_cast<const AAX_ITaperDelegate<T>*> (&newTaper);
        if (typed == nullptr)
            return;

        // The position is taken before the swap. With keepRealValue false, the host position is
        // kept and the real value is recomputed under the new taper; with true, the real value is
        // kept and sent at its new position.
        const double normalized = GetNormalized();
        taper.reset (typed->Duplicate());
        // Makes the next ApplyNormalized report even if the real value comes out unchanged.
        reportPending = true;
        if (keepRealValue)
            SetRealValue (value.load());
        else
            ApplyNormalized (normalized);
    }

    void AttachDisplay (const AAX_IDisplayDelegateBase& newDisplay) override
    {
        const auto* typed = dynamic_cast<const AAX_IDisplayDelegate<T>*> (&newDisplay);
        if (typed == nullptr)
            return;

        display.reset (typed->Duplicate());
        // The current position is posted again as a value report after the display is swapped.
        if (automationDelegate != nullptr)
            automationDelegate->PostValueReport (identifier, GetNormalized());
    }

    // A NaN position counts as 0, for the value and for the report alike.
    void ApplyNormalized (double normalized) override
    {
        normalized = AAX_NormalizedOrZero (normalized);
        const T real = taper->ToReal (normalized);
        const bool forced = reportPending.exchange (false);
        // Stores real and compares it with the value it replaced in one atomic step; nothing is
        // reported when the value is unchanged, unless reportPending was set.
        if (! Differs (real, value.exchange (real)) && ! forced)
            return;

        if (automationDelegate != nullptr)
            automationDelegate->PostValueReport (identifier, normalized);
    }

private:
    template <typename U>
    bool Read (U& out) const
    {
        if constexpr (std::is_same_v<T, U>)
        {
            out = value.load();
            return true;
        }
        return false;
    }

    template <typename U>
    bool Write (U newValue)
    {
        if constexpr (std::is_same_v<T, U>)
        {
            SetRealValue (newValue);
            return true;
        }
        return false;
    }

    // Unordered comparisons (NaN) count as different.
    static bool Differs (const T& a, const T& b) { return ! (a == b); }

    // A NaN value counts as in range, because both comparisons are false.
    bool InRange (const T& real) const { return ! (real > taper->GetMaximum() || real < taper->GetMinimum()); }

    char identifier[kIdentifierCapacity] {};
    AAX_CString name;
    std::map<int32_t, AAX_CString> shortNames;
    bool automatable;
    int32_t stepCount = 0;
    int32_t kind = 1;
    int32_t orientation = 0;
    std::unique_ptr<AAX_ITaperDelegate<T>> taper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> display;
    AAX_IAutomationDelegate* automationDelegate = nullptr;   // the host's; not owned
    std::atomic<bool> reportPending { true };
    std::atomic<T> value;
    T defaultValue;
};

// Instantiated in AAX_CParameter.cpp, so files that include this header do not instantiate these
// two themselves.
extern template class AAX_CParameter<bool>;
extern template class AAX_CParameter<float>;
