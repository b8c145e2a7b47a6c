#pragma once

// Draws one of three 'PICT' resources by state (normal, clicked, disabled)
// through the shared picture cache.

#include "formats/rtas/views/CCustomView.h"

namespace rtas
{
class CCachedPicture;

class CPictureView : public CCustomView
{
public:
    enum State : int16_t
    {
        kNormal = 0,
        kClicked = 1,
        kDisabled = 2,
    };
    static constexpr int16_t kCompanionOffset = 10000; // a state's companion picture is id + 10000

    CPictureView();
    ~CPictureView() override;

    // Slots after CCustomView's.  A state outside 0 to 2 is kErrCheckFailed;
    // id -1 empties the state; any other 16-bit id is a picture.
    virtual void SetPicture (int16_t state, int16_t id);
    virtual int16_t GetPictureID (int16_t state);
    virtual CCachedPicture* GetCurrentPicture();

    void DrawContent (const Rect* rect) override;
    void SetHilited (bool flag) override;
    void SetEnabled (bool flag) override;
    void ApplyDescription (ViewDescription& description) override;

private:
    static void CheckState (int32_t state);
    static int16_t CompanionID (int16_t id);
    static void HoldPicture (CCachedPicture*& slot, int16_t id);
    static void ReleaseSlot (CCachedPicture*& slot);

    CCachedPicture* pictures[3] {};
    CCachedPicture* companions[3] {};
};
} // namespace rtas
