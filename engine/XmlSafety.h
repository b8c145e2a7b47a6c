#pragma once

#include <cstddef>

namespace BrastowORQ
{
/** True when all `size` bytes are well-formed UTF-8: no stray or missing
    continuation byte, no sequence cut off at the end, no overlong form,
    surrogate or value above U+10FFFF.  The framework's text reading trusts
    its input to be so and, for a sequence that claims more bytes than are
    left, reads past the end of the buffer. */
bool isWellFormedUtf8 (const void* data, std::size_t size) noexcept;

/** How deep a stored settings document may nest its elements.  The document
    is one element without children; the bound leaves room for a document
    that groups its values one day, and keeps the framework's reader, which
    reads each level of nesting recursively, far from the end of any thread's
    stack (a Windows thread has 1 MB; a host's may have less). */
inline constexpr int maximumSettingsNesting = 16;

/** The most any plain XML grammar may nest: the gate keeps the open
    elements' names in a fixed table. */
inline constexpr int maximumPlainXmlNesting = 32;

/** How large a stored settings document may be, how many attributes one of
    its elements may carry, and how many names it may hold in all (each
    element's and each attribute's, counted where they stand; end tags
    aside).  The plug-in writes about 500 bytes, one element and 31
    attributes.  The framework's reader spends time that grows with the
    square of a document's distinct names (each goes into a global sorted
    pool) and of one value's references (the value is copied as each one
    grows it), so without these a document of a few megabytes held the
    host's thread for minutes; at these bounds the worst document costs a
    few milliseconds. */
inline constexpr std::size_t maximumSettingsBytes = 64 * 1024;
inline constexpr int maximumSettingsAttributes = 256;
inline constexpr int maximumSettingsNames = 512;

/** Plain XML: the only text from outside (a host's stored settings, a
    server's version list) that reaches the framework's XML reader.  The
    reader is not a safe place to find out what a document holds: it
    recurses once per level of nesting, expands entities from a DOCTYPE
    without bound (and reads files that one names), never returns from a
    processing instruction followed by text inside an element, and ends a
    name at the first character the C library's locale does not call a
    letter, reading the rest of the tag as text of the parent.  So instead
    of imitating it, the gate takes only this grammar, and refuses the rest:

        document   ::= S? XMLDecl? Misc* DocType? Misc* element Misc*
        Misc       ::= S | Comment
        S          ::= (' ' | '\t' | '\r' | '\n')+
        XMLDecl    ::= '<?xml' (S Name S? '=' S? DeclValue)* S? '?>'
        DeclValue  ::= '"' [A-Za-z0-9._:-]* '"' | "'" [A-Za-z0-9._:-]* "'"
        DocType    ::= '<!DOCTYPE' S Name S? '>'   (only where the grammar allows it)
        Comment    ::= '<!--' Char* '-->'          (ends at the first "-->" after "<!--")
        element    ::= '<' Name (S Attribute)* S? ('/>' | '>' content '</' Name S? '>')
                       (the end tag's name is its start tag's; no deeper than the bound)
        Attribute  ::= Name S? '=' S? ('"' ([^<&"] | Reference)* '"' | "'" ([^<&'] | Reference)* "'")
        content    ::= ([^<&] | Reference | Comment | element)*
        Reference  ::= '&amp;' | '&lt;' | '&gt;' | '&quot;' | '&apos;'
                     | '&#' [0-9]{1,7} ';' | '&#x' [0-9a-fA-F]{1,6} ';'  (naming an XML character)
        Name       ::= [A-Za-z_:] [A-Za-z0-9_:.-]*

    The text is well-formed UTF-8 with no zero byte and no control character
    but tab, CR and LF.  Why the reader, in any locale, reads such a document
    one way, as the grammar does:
    - Names are ASCII and always followed by S, '=', '/' or '>'.  The reader
      ends a name at the first byte outside [A-Za-z0-9_:.-], asking the locale
      only beyond ASCII, so it ends every name where the grammar does, and
      every name is one that isValidXmlName takes.
    - Every '<' in content or between markup starts a comment, an element or
      an end tag: never a processing instruction, CDATA or a DOCTYPE inside
      an element.  So each pass of the reader's child loop moves forward (it
      steps back over skipped instructions, and would loop for ever on one
      followed by text), its depth of recursion is the grammar's nesting, and
      an end tag's first '>' is its last character.
    - Quoted values hold no '<'.  Every '&' starts one of the references
      above, which the reader compares ignoring case through towupper, in the
      locale: the only ASCII letter a locale uppercases beyond ASCII is 'i'
      (Turkish), in none of them.  Each names one valid character, so no
      reference is ever looked up as an entity or read again as markup.
    - The XML declaration holds no '?' before its "?>", where the reader ends
      it; a DOCTYPE without brackets or quotes ends at its first '>', where the
      reader ends it, and declares nothing, so no reference reaches it.
    - After a name or S the grammar's next byte is ASCII markup, which no
      locale calls white space; other characters appear only in text and
      values, where the reader looks only for '<', '&' and the quote.
    - The reader stops at the end of the first element; Misc after it is
      never read. */
struct PlainXmlGrammar
{
    int maximumNesting;          // the root element is nesting 1
    bool allowsDocumentTypeName; // a DOCTYPE that only names the root
    std::size_t maximumBytes;    // the whole document's size
    int maximumAttributes;       // on any one element
    int maximumNames;            // elements and attributes in the whole document
};

/** True when the `size` bytes of `text` are a whole document in the plain
    XML grammar above, within the grammar's bounds. */
bool isPlainXml (const void* text, std::size_t size, const PlainXmlGrammar& grammar) noexcept;

/** The grammar of a stored settings document. */
inline constexpr PlainXmlGrammar settingsGrammar { maximumSettingsNesting, false, maximumSettingsBytes,
                                                  maximumSettingsAttributes, maximumSettingsNames };
} // namespace BrastowORQ
