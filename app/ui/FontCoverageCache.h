#pragma once
// Whether a font has the glyphs of a cluster, remembered for the whole process: GDI is asked
// once per (family, cluster, weight). The height is not part of the key; answers are never
// removed.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varlune::ui {

class FontCoverageCache {
  public:
    FontCoverageCache() = default;
    FontCoverageCache(const FontCoverageCache&) = delete;
    FontCoverageCache& operator=(const FontCoverageCache&) = delete;

    // The process's cache, made on first use and never destroyed.
    static FontCoverageCache& Process();

    std::optional<bool> Find(std::u16string_view family, std::u16string_view cluster,
                             std::int32_t weight) const;
    void Store(std::u16string_view family, std::u16string_view cluster, std::int32_t weight,
               bool covered);
    std::size_t Count() const;

  private:
    struct Key {
        std::u16string Family;
        std::u16string Cluster;
        std::int32_t Weight = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };

    mutable std::mutex lock_;
    std::unordered_map<Key, bool, KeyHash> answers_;
};

}  // namespace varlune::ui
