/*
 * Keeps coverage answers in a map keyed by (family, cluster, weight) and guarded by a mutex, and
 * one instance is shared by the whole process. Find and Store both build an owned key before
 * taking the lock, so the string copies happen outside it.
 */
#include "app/ui/FontCoverageCache.h"

#include <functional>

namespace varlune::ui {

FontCoverageCache& FontCoverageCache::Process() {
    // The instance is never deleted, so no destructor runs at exit and the reference stays valid
    // until the process ends.
    static FontCoverageCache* const instance = new FontCoverageCache();
    return *instance;
}

std::size_t FontCoverageCache::KeyHash::operator()(const Key& key) const noexcept {
    std::size_t hash = std::hash<std::u16string>{}(key.Family);
    hash = hash * 31 + std::hash<std::u16string>{}(key.Cluster);
    return hash * 31 + std::hash<std::int32_t>{}(key.Weight);
}

std::optional<bool> FontCoverageCache::Find(std::u16string_view family, std::u16string_view cluster,
                                            std::int32_t weight) const {
    const Key key{std::u16string(family), std::u16string(cluster), weight};
    std::lock_guard guard(lock_);
    const auto found = answers_.find(key);
    if (found == answers_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void FontCoverageCache::Store(std::u16string_view family, std::u16string_view cluster,
                              std::int32_t weight, bool covered) {
    Key key{std::u16string(family), std::u16string(cluster), weight};
    std::lock_guard guard(lock_);
    // A second Store for the same key replaces the earlier answer instead of being ignored.
    answers_.insert_or_assign(std::move(key), covered);
}

std::size_t FontCoverageCache::Count() const {
    std::lock_guard guard(lock_);
    return answers_.size();
}

}  // namespace varlune::ui
