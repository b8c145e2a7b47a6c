#include "XmlSafety.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace BrastowORQ
{
bool declaresXmlEntities (const void* data, std::size_t size) noexcept
{
    if (data == nullptr)
        return false;

    static constexpr char declaration[] = "<!ENTITY";
    const auto* begin = static_cast<const char*> (data);
    const auto* end = begin + size;

    return std::search (begin, end, declaration, declaration + std::strlen (declaration),
                        [] (char a, char b) { return std::toupper ((unsigned char) a) == b; }) != end;
}
} // namespace BrastowORQ
