#pragma once

#include <cstdint>

// What the dispatchers hand the editor for the key opcodes.
struct EditorKeyRecord
{
    int32_t character;   // the opcode's index argument
    uint8_t keyCode;     // the low byte of the opcode's value argument
    uint8_t modifiers;   // the opcode's float argument, truncated
};

// The editor object an effect may own.  The dispatchers call it for the
// editor opcodes; every operation answers "not handled" by default.
class EffectEditor
{
public:
    virtual ~EffectEditor() = default;
    virtual void operation1() {}
    virtual bool getRect (void* rect)          { return false; }
    virtual bool open (void* parentWindow)     { return false; }
    virtual void close() {}
    virtual void operation5() {}
    virtual void idle() {}
    virtual bool onKeyDown (EditorKeyRecord&)  { return false; }
    virtual bool onKeyUp (EditorKeyRecord&)    { return false; }
    virtual void operation9() {}
    virtual bool setKnobMode (int32_t mode)    { return false; }
};
