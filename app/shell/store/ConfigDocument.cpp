/*
 * Converts between the text of the settings file and a ConfigDocument, and writes JSON in the
 * store's one written form. Parsing splits the root object's members into plain settings and the
 * "compatibility" object; string entries naming a known mode become rules, and every other entry
 * is kept whole. Serialising reverses this: the settings in their order, then one "compatibility"
 * object with the rules followed by the kept entries. Both map types are vectors searched
 * linearly, so file order survives a read and write; ProcessNameMap compares names with
 * EqualsIgnoreCase.
 */
#include "app/shell/store/ConfigDocument.h"

#include <cstdio>

#include "app/shell/store/FileQuarantine.h"
#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/StorePlatform.h"
#include "app/shell/store/StoreTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

constexpr std::string_view kCompatibilityKey = "compatibility";

}  // namespace

std::string_view CompatibilityOverrideName(CompatibilityOverride mode) {
    // Anything other than ForceOn maps to "forceOff"; with the two enumerators this round-trips
    // through ParseCompatibilityOverride.
    return mode == CompatibilityOverride::ForceOn ? "forceOn" : "forceOff";
}

// Matching is exact and case-sensitive: "ForceOn" gives none, so ParseConfigDocument keeps such an
// entry among the unrecognised ones.
std::optional<CompatibilityOverride> ParseCompatibilityOverride(std::string_view text) {
    if (text == "forceOn") {
        return CompatibilityOverride::ForceOn;
    }
    if (text == "forceOff") {
        return CompatibilityOverride::ForceOff;
    }
    return std::nullopt;
}

const json::Value* SettingsMap::Find(std::string_view key) const {
    for (const auto& [name, value] : entries_) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

void SettingsMap::Set(std::string_view key, json::Value value) {
    for (auto& [name, existing] : entries_) {
        if (name == key) {
            existing = std::move(value);
            return;
        }
    }
    // A new key goes to the end, and a replaced one keeps its place, so first-insertion order is
    // the written order.
    entries_.emplace_back(std::string(key), std::move(value));
}

bool SettingsMap::Remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

template <typename T>
const T* ProcessNameMap<T>::Find(std::u16string_view name) const {
    for (const auto& [key, value] : entries_) {
        // Set replaces only the value, so the first spelling stays: setting "APP.EXE" after
        // "app.exe" keeps the key "app.exe".
        if (EqualsIgnoreCase(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

template <typename T>
void ProcessNameMap<T>::Set(std::u16string_view name, T value) {
    for (auto& [key, existing] : entries_) {
        if (EqualsIgnoreCase(key, name)) {
            existing = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::u16string(name), std::move(value));
}

template <typename T>
bool ProcessNameMap<T>::Remove(std::u16string_view name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (EqualsIgnoreCase(it->first, name)) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

// The template bodies are in this file, so these two instantiations are the only element types
// usable from other files.
template class ProcessNameMap<CompatibilityOverride>;
template class ProcessNameMap<json::Value>;

ConfigDocument ParseConfigDocument(std::string_view utf8) {
    json::Value root = FileQuarantine::ParseStrict(utf8);
    if (!root.IsObject()) {
        throw CorruptDataError(std::string(texts::kConfigNotObjectMessage));
    }
    ConfigDocument doc;
    for (auto& member : root.Members()) {
        // Each member other than "compatibility" is stored as it is; a repeated name overwrites
        // the value but keeps the first position.
        if (member.name != kCompatibilityKey) {
            doc.settings.Set(member.name, std::move(member.value));
            continue;
        }
        // A non-object "compatibility", such as a number, stays a plain setting and is written
        // back unchanged when no rules or kept entries exist.
        if (!member.value.IsObject()) {
            // A later member of the same name wins: the rules read so far give way.
            doc.rules.reset();
            doc.unrecognised.reset();
            doc.settings.Set(member.name, std::move(member.value));
            continue;
        }
        // The object form replaces any plain value read earlier, so only one of the two forms
        // survives.
        doc.settings.Remove(kCompatibilityKey);
        // Rules from an earlier object member are kept, not reset: with two object members, the
        // later one's entries overwrite same-named ones.
        if (!doc.rules) {
            doc.rules.emplace();
        }
        for (auto& entry : member.value.Members()) {
            // Names are held as UTF-16 so ProcessNameMap can compare them ignoring case.
            const std::u16string name = Utf8ToUtf16(entry.name);
            const auto mode = entry.value.IsString()
                                  ? ParseCompatibilityOverride(entry.value.AsString())
                                  : std::nullopt;
            // One entry per name, in whichever map the later member puts it.
            if (mode) {
                if (doc.unrecognised) {
                    doc.unrecognised->Remove(name);
                }
                doc.rules->Set(name, *mode);
            } else {
                doc.rules->Remove(name);
                if (!doc.unrecognised) {
                    doc.unrecognised.emplace();
                }
                // Non-string values and unknown strings are kept whole so they are written back;
                // {"app.exe": "auto"} stays in unrecognised.
                doc.unrecognised->Set(name, std::move(entry.value));
            }
        }
    }
    return doc;
}

std::string SerializeConfigDocument(const SettingsMap& settings, const CompatibilityRules* rules,
                                    const KeptCompatibilityEntries* unrecognised) {
    // With both maps null or empty, a plain "compatibility" setting is written from settings
    // instead of being skipped.
    const bool hasCompatibility = (rules != nullptr && !rules->Empty()) ||
                                  (unrecognised != nullptr && !unrecognised->Empty());
    json::Value root = json::Value::Object();
    for (const auto& [key, value] : settings.Entries()) {
        // The rules own the name when there are any, so the file never holds it twice.
        if (hasCompatibility && key == kCompatibilityKey) {
            continue;
        }
        root.Members().push_back(json::Member{key, value});
    }
    // Rules are written before kept entries, so a kept entry that preceded a rule in the file
    // follows it after a round trip.
    if (hasCompatibility) {
        json::Value compatibility = json::Value::Object();
        if (rules != nullptr) {
            for (const auto& [name, mode] : rules->Entries()) {
                compatibility.Members().push_back(json::Member{
                    Utf16ToUtf8(name),
                    json::Value::String(std::string(CompatibilityOverrideName(mode)))});
            }
        }
        if (unrecognised != nullptr) {
            for (const auto& [name, value] : unrecognised->Entries()) {
                compatibility.Members().push_back(json::Member{Utf16ToUtf8(name), value});
            }
        }
        root.Members().push_back(
            json::Member{std::string(kCompatibilityKey), std::move(compatibility)});
    }
    return SerializeStoreJson(root);
}

std::string SerializeStoreJson(const json::Value& root) {
    // Outside strings the written text is ASCII, and inside them line breaks are escaped: so
    // every non-ASCII character is in a string and every line feed ends a line.
    const std::u16string written = Utf8ToUtf16(json::Write(root));
    std::string out;
    // One eighth extra is room for CR and escape growth; the string still grows past it when
    // needed.
    out.reserve(written.size() + written.size() / 8);
    for (const char16_t c : written) {
        if (c == u'\n') {
            out += "\r\n";
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

}  // namespace varlune::shell
