#pragma once

#include "formats/rtas/host/ErrorCodes.h"

#include <cstdint>

namespace rtas
{
class CPlugIn;

// One input or output of a plug-in of the older API.  `connection` changes
// only through Connect and Disconnect.
class CPlugInPort
{
public:
    CPlugInPort (CPlugIn* owner, int32_t portNumber) noexcept : plugIn (owner), number (portNumber) {}
    virtual ~CPlugInPort() = default;

    CPlugInPort (const CPlugInPort&) = delete;
    CPlugInPort& operator= (const CPlugInPort&) = delete;

    virtual bool IsConnected() { return connection != 0; }
    virtual bool Operation2() { return true; }
    virtual int32_t Connect (uintptr_t value)
    {
        connection = value;
        return 0;
    }
    virtual int32_t Disconnect()
    {
        connection = 0;
        return 0;
    }
    virtual int32_t Operation5 (int32_t* first, int32_t* second)
    {
        if (first != nullptr)
            *first = 0;
        if (second != nullptr)
            *second = 0;
        return kErrUnsupported;
    }
    virtual int32_t Operation6() { return 0; }
    virtual int32_t Operation7 (int32_t) { return kErrUnsupported; }
    virtual int32_t Operation8 (int32_t) { return kErrUnsupported; }
    virtual int32_t Operation9 (int32_t) { return kErrUnsupported; }
    virtual int32_t Operation10 (int32_t) { return kErrUnsupported; }
    virtual int32_t Operation11 (int32_t) { return kErrUnsupported; }
    virtual int32_t Operation12 (int32_t) { return kErrUnsupported; }
    virtual int32_t Operation13 (int32_t) { return kErrUnsupported; }
    virtual int32_t Operation14() { return 0; }
    virtual void Operation15() {}

    // Tells the host object service: 1, the owning plug-in, the number.
    virtual void Describe();

    CPlugIn* GetPlugIn() const noexcept { return plugIn; }
    int32_t GetNumber() const noexcept { return number; }
    uintptr_t GetConnection() const noexcept { return connection; }

protected:
    // Number 0 means the next one after the plug-in's current ports.
    static int32_t NextNumberIfZero (int32_t number, uint32_t currentCount) noexcept
    {
        return number != 0 ? number : int32_t (currentCount) + 1;
    }

private:
    uintptr_t connection = 0; // widened: a host connection may be a pointer
    CPlugIn* plugIn;
    int32_t number;
};

// An input: registered in its plug-in's inputs for its lifetime.
class CPlugInInput : public CPlugInPort
{
public:
    CPlugInInput (CPlugIn* owner, int32_t portNumber);
    ~CPlugInInput() override;
};

// An output: registered in its plug-in's outputs for its lifetime.
class CPlugInOutput : public CPlugInPort
{
public:
    CPlugInOutput (CPlugIn* owner, int32_t portNumber);
    ~CPlugInOutput() override;
};

// The port a type answers for a plug-in that has none at an index: it
// cannot be connected and registers nowhere.
class CDefaultPlugInPort : public CPlugInPort
{
public:
    explicit CDefaultPlugInPort (CPlugIn* owner) noexcept : CPlugInPort (owner, 0) {}

    bool IsConnected() override { return true; }
    bool Operation2() override { return false; }
    int32_t Connect (uintptr_t) override { return kErrConnectionIndex; }
    int32_t Disconnect() override { return kErrConnectionIndex; }
    int32_t Operation5 (int32_t*, int32_t*) override { return kErrConnectionIndex; }
    int32_t Operation7 (int32_t) override { return kErrConnectionIndex; }
    int32_t Operation8 (int32_t) override { return kErrConnectionIndex; }
    int32_t Operation14() override { return 0; }
};
} // namespace rtas
