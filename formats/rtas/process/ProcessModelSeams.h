#pragma once

// Where the process model meets the layers built on it.  Each seam is a
// narrow interface or a function that those layers install; without them
// the model behaves as a host without that service would make it.

#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/host/HostRecords.h"

#include <cstdint>

namespace rtas
{
class CProcess;
class CProcessType;

// A view below an instance's view that can show one of its controls.
class IControlBinding
{
public:
    virtual uint32_t GetKey() = 0;
    virtual bool IsEnabled() = 0;
    virtual IControlBinding* GetParentBinding() = 0;      // null at the instance's view
    virtual bool IsProcessControl() = 0;
    virtual int32_t GetControlIndex() = 0;                // the control it is bound to, 0 when none
    virtual void BindToProcess (CProcess* process, int32_t control, bool notify) = 0;
    virtual void UpdateEditors() = 0;
    virtual bool IsControlHighlighted() = 0;
    virtual void SetControlHighlighted (bool highlighted) = 0;
    virtual void GetControlHighlight (int16_t* colour, int16_t* detail, uint8_t* text) = 0;
    virtual void SetControlHighlight (int16_t colour, int16_t detail, const uint8_t* text) = 0;

protected:
    ~IControlBinding() = default;
};

// The editor view an instance owns (and deletes).
class IProcessView
{
public:
    virtual ~IProcessView() = default;

    virtual void Initialize() = 0;                        // may throw; the instance then deletes the view
    virtual void Update (Rect* area) = 0;
    virtual void DispatchClick (EventRecord* event) = 0;
    virtual void DispatchKey (EventRecord* event, uint8_t* handled) = 0;
    virtual void GetBounds (Rect* bounds) = 0;
    virtual void SetPort (OpaqueGrafPtr* port) = 0;
    virtual void OffsetInvalidating (int16_t horizontal, int16_t vertical) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

    virtual IControlBinding* FindViewByKey (uint32_t key) = 0;   // any depth below the view
    virtual IControlBinding* FindSubviewAt (Point where) = 0;
    virtual int32_t CountChildren() = 0;                          // direct children only
    virtual IControlBinding* GetChild (int32_t index) = 0;        // 0-based
};

// A dialog view built from the plug-in's dialog template `dialogId`, and the
// one every instance gets unless its class makes its own (template 1);
// null when it cannot be allocated (ProcessView.cpp).
IProcessView* MakeDialogView (int16_t dialogId);
IProcessView* MakeDefaultDialogView (CProcess& instance);

// What the seams below do when nothing is installed, defined by the DSP
// process (CDSPProcess.cpp): the answer of a DSP process to the group's
// engine-object request (its DSP assignment value; false for an instance
// that is not a DSP process), and the release of one host COM-style
// reference.
bool AnswerEngineObjectRequest (CProcess& instance, int32_t* word);
void ReleaseHostUnknown (IACFUnknown* unknown);

struct ProcessModelSeams
{
    // The engine connection, for tests that stand in for it: the host's
    // lock service (without it: the engine's, through gestalt 'pisi'), and the
    // answer of a DSP process to the engine-object request (false when the
    // instance is not a DSP process; the word is left as it was then).
    IHostLockService* (*getHostLockService)() = nullptr;
    bool (*answerEngineObjectRequest) (CProcess& instance, int32_t* word) = nullptr;

    // Releases one reference of an instance's COM-style interface (which
    // deletes the instance with its last reference).
    void (*releaseUnknown) (IACFUnknown* unknown) = nullptr;

    // Module utilities: whether views are off (without it: only when the
    // module was opened by hand), and the view an instance gets when its
    // class makes none of its own (null: no view).
    bool (*viewsDisabled)() = nullptr;
    IProcessView* (*makeDefaultView) (CProcess& instance) = MakeDefaultDialogView;
};

// Reset with the rest of the library's state.
ProcessModelSeams& TheProcessModelSeams();

IHostLockService* GetHostLockService();
bool ViewsDisabled();

// The group list's reference to a type, taken through the type's COM-style
// interface (the DSP layer's types have one; a type without one is only
// ever deleted by the group).
void AddTypeReference (CProcessType& type);
} // namespace rtas
