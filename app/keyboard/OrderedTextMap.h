#pragma once
// A map from text to value with ordinal (code unit by code unit) keys that enumerates its keys
// in the order they were first added; setting a key again replaces the value in its place.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varlune::keyboard {

template <typename V>
class OrderedTextMap {
  public:
    using Item = std::pair<std::u16string, V>;

    void Set(std::u16string key, V value) {
        if (auto found = positions_.find(key); found != positions_.end()) {
            items_[found->second].second = std::move(value);
            return;
        }
        positions_.emplace(key, items_.size());
        items_.emplace_back(std::move(key), std::move(value));
    }

    // The value, or null when the key is absent.
    const V* Find(std::u16string_view key) const {
        auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &items_[found->second].second;
    }
    V* Find(std::u16string_view key) {
        auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &items_[found->second].second;
    }
    bool Contains(std::u16string_view key) const { return Find(key) != nullptr; }

    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    typename std::vector<Item>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<Item>::const_iterator end() const { return items_.end(); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const {
            return std::hash<std::u16string_view>{}(text);
        }
    };
    std::vector<Item> items_;
    std::unordered_map<std::u16string, std::size_t, Hash, std::equal_to<>> positions_;
};

}  // namespace varlune::keyboard
