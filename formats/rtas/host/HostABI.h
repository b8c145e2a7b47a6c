#pragma once

// The RTAS host's binary interface as this library sees it: the records it
// exchanges with the host audio engine (DAE.dll), the toolbox (DigiExt.dll,
// by ordinal), the DSP-card interface (DSI.dll) and the DSP manager
// (DSPManager.dll), the entry points it calls, and the library's error codes.
//
// The host's layouts are 32-bit.  Words that carry a pointer are
// pointer-width here, in the same position:
// - FicGestalt's answer (a lock service interface for 'pisi', a function for 'prec');
// - FicRegisterDirectMIDIClient's two reference words and
//   FicUnRegisterDirectMIDIClient's reference (the host's direct-MIDI
//   interface, IHostDirectMIDI), and the connection record a direct-MIDI
//   node hands the host for its events;
// - FicSDSSetListenerTaskVal's value and SDSTaskValue::instance;
// - the unread first and third arguments of the resource byte-order callback;
// - dsi::DSPRecord next, client, client value, card and shell;
// - dsi::CardRecord next;
// - dsi::ShellRecord DSP code and host-code handler;
// - the plug-in group's HostContext (selector 38 hands a pointer);
// - the results of group operations 65 and 66, which selectors 73 and 74
//   return as pointers;
// - the DSP and handle words of the group's host services (AllocateHostDSP's
//   two out words, the first two arguments of ReleaseHostDSP and HostCall12
//   to HostCall20) and every pointer in their parameter blocks
//   (hostservice::DSPAllocation, DSPRelease, Words, FunctionCall);
// - the DSP and handle words of the DSI host DSP calls and the driver
//   query's result pointer (dsi::hostservice::Call13, DriverQuery);
// - the lock service interface and the process function that gestalt
//   'pisi' and 'prec' answer;
// - DSP handles (DSPHandle) and a DSP process's record of its attachment;
// - the instance pointer of a COM-style process interface handed out as
//   IACFUnknown;
// - connection-table entries (ConnectionEntry: the partner may be a host
//   offline buffer record) and OfflineBufferRecord::buffer;
// - the toolbox's drawing port (HostPort), the window, pixel pattern and
//   clipboard handles, and the views' port field;
// - the toolbox's control, text-edit, menu, device and polygon handles,
//   a menu's reference value (the editor it belongs to), the menu
//   definition procedure, and the text-edit record's text handle;
// - the native window the toolbox gives for one of its windows (ordinal 7,
//   GetNativeWindow), where the wrapper places the editor;
// - the view description's nodes: next, and the factory, string and list
//   values (ViewKeyword::factory likewise);
// - the pending-view table's view pointers;
// - the Onyx host port's five register addresses at the start of a DSP's
//   information block (on 64-bit they take words 0 to 9, so the copied
//   word 8 falls within the receive register's address there);
// - the DSP-code information out value of the shell operation
//   SGetDSPCodeInfo (a text or a word, by index), and the DSP record that
//   the plug-in group's operation 110 receives with the query;
// - the unread argument slots of the routines that do nothing.
// Engine objects (FicObjectRef), memory blocks (HostHandle), regions and
// locks are host handles and pointer-width throughout.

#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/host/DigiExtInterface.h"
#include "formats/rtas/host/DirectMIDIInterface.h"
#include "formats/rtas/host/DSIInterface.h"
#include "formats/rtas/host/DSPManagerInterface.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/host/PlugInInterface.h"
