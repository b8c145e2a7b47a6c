#pragma once

// The words of the view description language: view kinds (with the factory
// that makes each), style words and text sources.  Built at load.

#include "formats/rtas/views/ViewDescription.h"
#include "formats/rtas/host/ViewLibraryValues.h"

#include <string>
#include <vector>

namespace rtas
{
enum ViewKeywordKind : int16_t
{
    kKeywordStyle = 3,
    kKeywordViewKind = 4,
    kKeywordTextSource = 5,
};

// Style words the control editors read.
enum ViewStyleWord : int32_t
{
    kStyleReverse = 6,
    kStyleCyclical = 7,
};

enum TextSource : int32_t
{
    kSourceGetList = 0,
    kSourceGetString = 1,
    kSourceShortVersion = 2,
    kSourceLongVersion = 3,
};

void BuildViewKeywordTable();

// The view kinds, in the order the table registers them.
std::vector<std::string> ViewKindsInRegistrationOrder();
void DestroyViewKeywordTable();

// A second registration of a word replaces its entry.
void RegisterCustomViewKind (const char* name, ViewFactory factory);
void RegisterViewKeyword (const char* name, int16_t kind, int32_t value);

// Copies the word's kind and value into the node; false for an unknown word.
bool LookUpViewKeyword (const char* word, DescriptionNode& node);

// The same for length-prefixed words.
void RegisterCustomViewKind (const uint8_t* name, ViewFactory factory);
void RegisterViewKeyword (const uint8_t* name, int16_t kind, int32_t value);
bool LookUpViewKeyword (const uint8_t* word, DescriptionNode& node);
} // namespace rtas
