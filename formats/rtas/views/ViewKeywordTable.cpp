/*
 * Keeps the description language's keyword table in the library state: a map from each word to its
 * kind and its style or text-source value, or, for a view kind, the factory that makes the view.
 * The load-time table is built from two macro lists, which also give the kind names in order.
 * Registration adds or replaces entries, and lookup copies an entry into a parsed node. The
 * length-prefixed overloads turn the word into a string and call the character versions.
 */
#include "formats/rtas/views/ViewKeywordTable.h"

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CCachedPictureManager.h"
#include "formats/rtas/views/CCustomView.h"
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
#include <string>
#include <utility>
#include <vector>

namespace rtas
{
namespace
{
template <typename View>
CCustomView* MakeView()
{
    // The nothrow new means that when allocation fails the parser gets a null view rather than an
    // exception.
    return new (std::nothrow) View();
}

// The view kinds, in registration order.
#define ORQ_RTAS_VIEW_KINDS(X)                 \
    X ("Background", MakeView<CCustomView>)    \
    X ("ItemList", MakeView<CItemListView>)    \
    X ("ProcessControl", MakeView<CProcessControlView>) \
    X ("ScrollControl", MakeView<CScrollControlView>) \
    X ("Slider", MakeView<CSliderControlEditor>) \
    X ("Dial", MakeView<CDialControlEditor>)   \
    X ("TextEditor", MakeView<CTextControlEditor>) \
    X ("RadioGroup", MakeView<CRadioGroupControlEditor>) \
    X ("TextPopup", MakeView<CTextPopupControlEditor>) \
    X ("Button", MakeView<CButtonView>)        \
    X ("CheckBox", MakeView<CCheckBoxView>)    \
    X ("RadioButton", MakeView<CRadioButtonView>) \
    X ("StaticText", MakeView<CStaticTextView>) \
    X ("Picture", MakeView<CPictureView>)      \
    X ("ViewPopup", MakeView<CViewPopupControlEditor>)

// Each word maps to a fixed integer stored in the node; reverse and cyclical take theirs from
// ViewStyleWord.
#define ORQ_RTAS_VIEW_WORDS(X)                          \
    X ("default", kKeywordStyle, 5)                     \
    X ("left", kKeywordStyle, 0)                        \
    X ("right", kKeywordStyle, 1)                       \
    X ("top", kKeywordStyle, 2)                         \
    X ("bottom", kKeywordStyle, 3)                      \
    X ("center", kKeywordStyle, 4)                      \
    X ("reverse", kKeywordStyle, kStyleReverse)                 \
    X ("cyclical", kKeywordStyle, kStyleCyclical)                \
    X ("plate", kKeywordStyle, 8)                       \
    X ("inversePlate", kKeywordStyle, 12)               \
    X ("normal", kKeywordStyle, 9)                      \
    X ("clicked", kKeywordStyle, 10)                    \
    X ("disabled", kKeywordStyle, 11)                   \
    X ("editable", kKeywordStyle, 13)                   \
    X ("horizontal", kKeywordStyle, 14)                 \
    X ("vertical", kKeywordStyle, 15)                   \
    X ("round", kKeywordStyle, 16)                      \
    X ("square", kKeywordStyle, 17)                     \
    X ("frame", kKeywordStyle, 18)                      \
    X ("green", kKeywordStyle, 19)                      \
    X ("darkGreen", kKeywordStyle, 20)                  \
    X ("red", kKeywordStyle, 21)                        \
    X ("darkRed", kKeywordStyle, 22)                    \
    X ("blue", kKeywordStyle, 23)                       \
    X ("darkBlue", kKeywordStyle, 24)                   \
    X ("amber", kKeywordStyle, 25)                      \
    X ("darkAmber", kKeywordStyle, 26)                  \
    X ("ASCII", kKeywordStyle, 27)                      \
    X ("getList", kKeywordTextSource, kSourceGetList)   \
    X ("getString", kKeywordTextSource, kSourceGetString) \
    X ("shortVersion", kKeywordTextSource, kSourceShortVersion) \
    X ("longVersion", kKeywordTextSource, kSourceLongVersion)

// The table lives in the shared library state, so every function here reads and writes the one
// map.
std::map<std::string, ViewKeyword>& Keywords() { return TheLibraryState().views.keywords; }

std::string WordOf (const uint8_t* text)
{
    // The first byte is the length: a text whose first byte is 3, followed by "top", yields "top";
    // null yields the empty string.
    return text != nullptr ? std::string (reinterpret_cast<const char*> (text + 1), text[0]) : std::string();
}
} // namespace

std::map<std::string, ViewKeyword> ViewKeywordsAtLoad()
{
    std::map<std::string, ViewKeyword> table;
// Kinds are added before words, and since operator[] assigns, a later entry whose name is already
// present replaces the earlier one.
#define ORQ_RTAS_ADD_KIND(name, factory) table[name] = ViewKeyword { kKeywordViewKind, 0, factory };
#define ORQ_RTAS_ADD_WORD(name, kind, value) table[name] = ViewKeyword { kind, value, nullptr };
    ORQ_RTAS_VIEW_KINDS (ORQ_RTAS_ADD_KIND)
    ORQ_RTAS_VIEW_WORDS (ORQ_RTAS_ADD_WORD)
#undef ORQ_RTAS_ADD_KIND
#undef ORQ_RTAS_ADD_WORD
    return table;
}

std::vector<std::string> ViewKindsInRegistrationOrder()
{
#define ORQ_RTAS_KIND_NAME(name, factory) name,
    // Each kind expands to its name followed by a comma, giving an initializer list in the macro's
    // order, from "Background" to "ViewPopup".
    return { ORQ_RTAS_VIEW_KINDS (ORQ_RTAS_KIND_NAME) };
#undef ORQ_RTAS_KIND_NAME
}

// Assigning the fresh table drops any kinds or words registered since the previous build.
void BuildViewKeywordTable() { Keywords() = ViewKeywordsAtLoad(); }

void DestroyViewKeywordTable() { Keywords().clear(); }

void RegisterCustomViewKind (const char* name, ViewFactory factory)
{
    // A null name is ignored; an existing name is overwritten.
    if (name != nullptr)
        Keywords()[name] = ViewKeyword { kKeywordViewKind, 0, factory };
}

void RegisterViewKeyword (const char* name, int16_t kind, int32_t value)
{
    if (name != nullptr)
        Keywords()[name] = ViewKeyword { kind, value, nullptr };
}

bool LookUpViewKeyword (const char* word, DescriptionNode& node)
{
    if (word == nullptr)
        return false;
    const auto& table = Keywords();
    const auto found = table.find (word);
    if (found == table.end())
        return false;

    // The node's union is written according to the kind: the factory for view kinds and the
    // integer otherwise, so readers must check the kind before reading the value.
    node.kind = found->second.kind;
    if (found->second.kind == kKeywordViewKind)
        node.value.factory = found->second.factory;
    else
        node.value.integer = found->second.value;
    return true;
}

void RegisterCustomViewKind (const uint8_t* name, ViewFactory factory)
{
    if (name != nullptr)
        RegisterCustomViewKind (WordOf (name).c_str(), factory);
}

void RegisterViewKeyword (const uint8_t* name, int16_t kind, int32_t value)
{
    if (name != nullptr)
        RegisterViewKeyword (WordOf (name).c_str(), kind, value);
}

bool LookUpViewKeyword (const uint8_t* word, DescriptionNode& node)
{
    // A null word answers false without touching the node.
    return word != nullptr && LookUpViewKeyword (WordOf (word).c_str(), node);
}

//==============================================================================
void ResetViewLibraryValues (ViewLibraryValues& values)
{
    // The picture manager is deleted before the reset so that the value-initialised struct does
    // not simply drop the pointer; exchange nulls the field before the delete runs.
    delete std::exchange (values.pictureManager, nullptr);
    values = ViewLibraryValues {};
}
} // namespace rtas
