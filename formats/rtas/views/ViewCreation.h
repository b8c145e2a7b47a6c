/*
 * Generates an inline New<name> function for each view class in the list, each allocating with
 * nothrow new so that a failed allocation answers null instead of throwing.
 */
#pragma once

// One creation function per view class: each makes one view and answers
// it, or null when memory runs out.

#include "formats/rtas/views/CControlView.h"
#include "formats/rtas/views/CDialControlEditor.h"
#include "formats/rtas/views/CItemListView.h"
#include "formats/rtas/views/CMacControlView.h"
#include "formats/rtas/views/CPictureView.h"
#include "formats/rtas/views/CProcessControlView.h"
#include "formats/rtas/views/CRadioGroupControlEditor.h"
#include "formats/rtas/views/CScrollControlView.h"
#include "formats/rtas/views/CSliderControlEditor.h"
#include "formats/rtas/views/CStaticTextView.h"
#include "formats/rtas/views/CTextEditEditor.h"
#include "formats/rtas/views/CTextPopupControlEditor.h"
#include "formats/rtas/views/CViewPopupControlEditor.h"

#include <new>

namespace rtas
{
// Names are given without their C prefix; the creation macro adds it, so each entry must match a
// C-prefixed class with a default constructor.
#define ORQ_RTAS_CREATED_VIEWS(X)                                                                              \
    X (ProcessControlView) X (ControlView) X (MacControlView) X (ButtonView) X (CheckBoxView) X (RadioButtonView) \
    X (ResControlView) X (StaticTextView) X (PictureView) X (ScrollControlView) X (SliderControlEditor)          \
    X (TextControlEditor) X (RadioGroupControlEditor) X (TextPopupControlEditor) X (ViewPopupControlEditor)     \
    X (DialControlEditor) X (TextEditEditor) X (ItemListView) X (DialogView)

#define ORQ_RTAS_CREATION_FUNCTION(name) \
    inline C##name* New##name() { return new (std::nothrow) C##name(); }
// For example X (DialogView) becomes NewDialogView(), which answers new (std::nothrow)
// CDialogView().
ORQ_RTAS_CREATED_VIEWS (ORQ_RTAS_CREATION_FUNCTION)
#undef ORQ_RTAS_CREATION_FUNCTION
} // namespace rtas
