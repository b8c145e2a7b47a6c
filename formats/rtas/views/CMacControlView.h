#pragma once

// A control of the host's toolbox (push button, check box, radio button or
// one made from a control template) inside a view: the host control exists
// while the view has a port, and the host draws and tracks it.  It keeps
// its own state; nothing reads its value back.

#include "formats/rtas/host/DigiExtInterface.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/views/CCustomView.h"

namespace rtas
{
class CMacControlView : public CCustomView
{
public:
    CMacControlView() = default;
    ~CMacControlView() override;

    // Slots after CCustomView's.
    virtual int16_t GetControlProcID();     // kErrCheckFailed here: each kind names its own
    virtual HostControl CreateToolboxControl();

    void SetPort (HostPort newPort) override;
    void Offset (int16_t dh, int16_t dv) override;
    void DrawContent (const Rect* rect) override;
    void MouseDown (const EventRecord* event) override;
    void ApplyDescription (ViewDescription& description) override;

    void SetTitle (const uint8_t* newTitle);
    void GetTitle (TextBuffer out) const;
    void SetMinimum (int16_t value) { minimum = value; }
    int16_t GetMinimum() const { return minimum; }
    void SetMaximum (int16_t value) { maximum = value; }
    int16_t GetMaximum() const { return maximum; }
    void SetInitialValue (int16_t value) { initialValue = value; }
    int16_t GetInitialValue() const { return initialValue; }
    HostControl GetHostControl() const { return hostControl; }

protected:
    void DisposeHostControl();

    HostControl hostControl = nullptr;
    Str255 title {};
    int16_t minimum = 0;
    int16_t maximum = 1;
    int16_t initialValue = 0;
    uint8_t firstDraw = 1;
};

class CButtonView : public CMacControlView
{
public:
    int16_t GetControlProcID() override { return 0; }
};

class CCheckBoxView : public CMacControlView
{
public:
    int16_t GetControlProcID() override { return 1; }
};

class CRadioButtonView : public CMacControlView
{
public:
    int16_t GetControlProcID() override { return 2; }
};

// A control made from a 'CNTL' template of the plug-in's resource file,
// moved to the view's place and giving the view its size.
class CResControlView : public CMacControlView
{
public:
    CResControlView() { maximum = 0; }

    HostControl CreateToolboxControl() override;
    void SetControlTemplateID (int16_t id) { templateId = id; }

private:
    int16_t templateId = -1;
};
} // namespace rtas
