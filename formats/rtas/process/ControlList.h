#pragma once

#include <cstdint>
#include <vector>

namespace rtas
{
class CPluginControl;

// The controls of one instance, numbered from 1.  The list owns them and
// deletes every one it holds when it goes.
class ControlList
{
public:
    ControlList() = default;
    ControlList (const ControlList&) = delete;
    ControlList& operator= (const ControlList&) = delete;
    ~ControlList();

    // Takes the control, also when adding it fails.  A null control throws
    // kErrNullPointer.
    void Add (CPluginControl* control);

    int32_t Count() const noexcept { return int32_t (controls.size()); }
    bool Contains (int32_t index) const noexcept { return index >= 1 && index <= Count(); }

    // The control at a 1-based index; any other index throws kErrNoView.
    CPluginControl& Get (int32_t index) const;

private:
    std::vector<CPluginControl*> controls;
};
} // namespace rtas
