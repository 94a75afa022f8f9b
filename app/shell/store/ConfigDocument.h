#pragma once
// The settings as "config.json" holds them: the settings in file order, the recognised
// per-application rules of "compatibility" and its other entries, kept as they were.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace varlune::shell {

enum class CompatibilityOverride { ForceOn, ForceOff };

// "forceOn" / "forceOff".
std::string_view CompatibilityOverrideName(CompatibilityOverride mode);
std::optional<CompatibilityOverride> ParseCompatibilityOverride(std::string_view text);

// Settings by key (ordinal), in the order they were added.
class SettingsMap {
  public:
    const json::Value* Find(std::string_view key) const;
    // Replaces in place, or appends.
    void Set(std::string_view key, json::Value value);
    bool Remove(std::string_view key);
    bool Empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, json::Value>>& Entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, json::Value>> entries_;
};

// Entries by process name compared ignoring case; the first spelling of a name is kept.
template <typename T>
class ProcessNameMap {
  public:
    const T* Find(std::u16string_view name) const;
    void Set(std::u16string_view name, T value);
    bool Remove(std::u16string_view name);
    bool Empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::u16string, T>>& Entries() const { return entries_; }

  private:
    std::vector<std::pair<std::u16string, T>> entries_;
};

using CompatibilityRules = ProcessNameMap<CompatibilityOverride>;
using KeptCompatibilityEntries = ProcessNameMap<json::Value>;

struct ConfigDocument {
    SettingsMap settings;
    std::optional<CompatibilityRules> rules;               // only when "compatibility" is an object
    std::optional<KeptCompatibilityEntries> unrecognised;  // only when it got an entry
};

// Reads a strict JSON text; a root that is not an object is a CorruptDataError.
ConfigDocument ParseConfigDocument(std::string_view utf8);
// Two-space indents, CR LF line ends, non-ASCII as \u escapes, "compatibility" last.
std::string SerializeConfigDocument(const SettingsMap& settings, const CompatibilityRules* rules,
                                    const KeptCompatibilityEntries* unrecognised);
// The data files' one written form: two-space indents, CR LF line ends, non-ASCII as \u escapes.
std::string SerializeStoreJson(const json::Value& root);

}  // namespace varlune::shell
