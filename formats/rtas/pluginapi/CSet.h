#pragma once

#include "formats/rtas/pluginapi/PlugInApiErrors.h"

#include <cstdint>
#include <map>
#include <new>
#include <type_traits>

namespace rtas
{
template <typename Element>
class CSetIterator;

// The ordered set behind every list of the older plug-in API: elements keep
// the order they were added in, each at most once, with an index for fast
// membership.  Holds plain pointers; DeleteAll and FreeAll are for sets that
// own their elements.
template <typename Element>
class CSet
{
public:
    CSet() = default;
    ~CSet() { Clear(); }

    CSet (const CSet&) = delete;
    CSet& operator= (const CSet&) = delete;

    void Add (Element* element)
    {
        if (Contains (element))
            return;

        auto* node = new (std::nothrow) Node { element, nullptr, tail };
        if (node == nullptr)
            ThrowShortCode (kContainerAllocationFailed);

        try
        {
            index.emplace (key (element), node);
        }
        catch (const std::bad_alloc&)
        {
            delete node;
            ThrowShortCode (kContainerAllocationFailed);
        }

        (tail != nullptr ? tail->next : head) = node;
        tail = node;
        ++count;
    }

    void Remove (Element* element)
    {
        const auto found = index.find (key (element));
        if (found == index.end())
            return;

        Node* node = found->second;
        (node->previous != nullptr ? node->previous->next : head) = node->next;
        (node->next != nullptr ? node->next->previous : tail) = node->previous;
        index.erase (found);
        delete node;
        --count;
    }

    bool Contains (const Element* element) const { return index.count (key (element)) != 0; }
    uint32_t GetCount() const noexcept { return count; }

    // The element at a 1-based position from the head; null outside 1..count.
    Element* GetAt (int32_t position) const noexcept
    {
        if (position < 1 || uint32_t (position) > count)
            return nullptr;

        Node* node = head;
        for (int32_t i = 1; i < position; ++i)
            node = node->next;
        return node->element;
    }

    void Clear() noexcept
    {
        for (Node* node = head; node != nullptr;)
        {
            Node* next = node->next;
            delete node;
            node = next;
        }
        head = tail = nullptr;
        count = 0;
        index.clear();
    }

    void AddAll (const CSet& other)
    {
        for (Node* node = other.head; node != nullptr; node = node->next)
            Add (node->element);
    }

    // For sets that own their elements: deletes each one, then empties the set.
    void DeleteAll()
    {
        for (Node* node = head; node != nullptr; node = node->next)
            delete node->element;
        Clear();
    }

    // For sets of plain records made with new: frees their memory without a
    // destructor, then empties the set.
    void FreeAll()
    {
        static_assert (std::is_trivially_destructible_v<Element>, "FreeAll runs no destructor");
        for (Node* node = head; node != nullptr; node = node->next)
            ::operator delete (static_cast<void*> (node->element));
        Clear();
    }

private:
    friend class CSetIterator<Element>;

    struct Node
    {
        Element* element;
        Node* next;
        Node* previous;
    };

    static uintptr_t key (const Element* element) noexcept { return reinterpret_cast<uintptr_t> (element); }

    Node* head = nullptr;
    Node* tail = nullptr;
    uint32_t count = 0;
    std::map<uintptr_t, Node*> index;
};

// Walks a set from its head.
template <typename Element>
class CSetIterator
{
public:
    explicit CSetIterator (const CSet<Element>& set) noexcept : current (set.head) {}

    bool IsValid() const noexcept { return current != nullptr; }
    void Next() noexcept
    {
        if (current != nullptr)
            current = current->next;
    }
    Element* Current() const noexcept { return current != nullptr ? current->element : nullptr; }

private:
    typename CSet<Element>::Node* current;
};
} // namespace rtas
