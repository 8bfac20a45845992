/*
 * Keeps entries in a linked list in insertion order, beside a sorted index from key to list
 * position that makes lookups logarithmic. Every change must keep the two in step: one index entry
 * for each list entry, holding its iterator. List iterators survive insertions, the removal of
 * other entries, moves and swaps, which is what lets the index store them. Keys are held twice, so
 * they must be copyable and sortable by std::map.
 */
#pragma once

#include <initializer_list>
#include <list>
#include <map>
#include <utility>

namespace glimmer::inline platform {

/// A map that iterates in insertion order, with std::map's operations. References to entries stay valid until those
/// entries are erased.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = std::list<value_type>::iterator;
    using const_iterator = std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // Of duplicate keys the first wins: {{"a", 1}, {"a", 2}} holds "a" with 1.
    OrderedMap(std::initializer_list<value_type> initial) {
        for (const auto& [key, value] : initial) try_emplace(key, value);
    }
    // A copied index would still point into the other map's list, so both parts are built anew.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) try_emplace(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    // The parameter is already a copy or a moved-from argument, so swapping is enough, even for
    // self-assignment; the old entries go with it.
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    bool contains(const Key& key) const { return index.contains(key); }
    iterator find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const {
        const auto found = index.find(key);
        return found == index.end() ? end() : const_iterator(found->second);
    }
    Value& at(const Key& key) { return index.at(key)->second; }
    const Value& at(const Key& key) const { return index.at(key)->second; }
    // A missing key is added at the end with a value-initialised Value, such as 0 for a number.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        // For a key that is present, the arguments are left unused and the stored value stays.
        if (const auto found = find(key); found != end()) return {found, false};
        const auto added = entries.emplace(end(), key, Value(std::forward<Args>(args)...));
        index.emplace(key, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(const Key& key, Value value) { return try_emplace(key, std::move(value)); }
    /// A key that is already there keeps its place.
    void insert_or_assign(const Key& key, Value value) {
        if (const auto found = find(key); found != end()) {
            found->second = std::move(value);
        } else {
            try_emplace(key, std::move(value));
        }
    }

    iterator erase(const_iterator position) {
        // The key is read from the list entry, so the index goes first, while that entry still
        // exists. The position must not be end().
        index.erase(position->first);
        return entries.erase(position);
    }
    size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        index.clear();
        entries.clear();
    }

    // Order counts: the same pairs inserted in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    std::list<value_type> entries;
    std::map<Key, iterator> index;
};

}  // namespace glimmer::inline platform
