/*
 * Reads a JSON document into a map from each character to the language names and sign names that
 * contain it. Load() finds the embedded resource and hands its bytes to Load(bytes), which checks
 * that the root is an object and walks its "groupes" array. Each group gives its "alias" names to
 * every string in its "caracteres". Instance keeps the first Load result in a function-local
 * static. Any exception while reading is logged once and gives an empty table.
 */
#include "app/keyboard/LanguageSearchTable.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "app/shell/store/ConfigManager.h"
#include "engine/core/EmbeddedResources.h"

namespace varlune::keyboard {

namespace {

// Views the bytes as chars without copying; the view lives only as long as the span does.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A string or null; any other kind is a malformed file.
std::u16string StringOrNull(const json::Value& value) {
    if (value.IsNull()) {
        return {};
    }
    return value.AsString16();  // throws json::JsonTypeError on another kind
}

std::u16string StringPropertyOrNull(const json::Value& object, std::string_view name) {
    const json::Value* value = object.Find(name);  // throws when not an object
    return value ? StringOrNull(*value) : std::u16string();
}

// The linear search keeps each list free of duplicates, in first-seen order.
void AppendMissing(std::vector<std::u16string>& list, const std::vector<std::u16string>& names) {
    for (const auto& name : names) {
        if (std::find(list.begin(), list.end(), name) == list.end()) {
            list.push_back(name);
        }
    }
}

}  // namespace

const LanguageSearchTable& LanguageSearchTable::Instance() {
    // A function-local static is initialised once, even when several threads call at the same
    // time.
    static const LanguageSearchTable instance = Load();
    return instance;
}

LanguageSearchTable LanguageSearchTable::Load() {
    auto bytes = FindEmbeddedResource(ResourceName);
    if (!bytes) {
        return {};
    }
    return Load(*bytes);
}

LanguageSearchTable LanguageSearchTable::Load(std::span<const std::uint8_t> utf8Json) {
    try {
        // Built locally, so a throw partway discards every group read so far and the caller gets
        // an empty table.
        LanguageSearchTable table;
        const json::Value root = json::Parse(AsText(utf8Json));
        if (!root.IsObject()) {
            throw json::JsonTypeError(json::JsonKind::Object, root.Kind());
        }
        // A missing or non-array "groupes" gives an empty table without a log line.
        if (const json::Value* groups = root.Find("groupes"); groups && groups->IsArray()) {
            table.ReadGroups(*groups);
        }
        return table;
    } catch (const std::exception& error) {
        shell::ConfigManager::LogError(LogTag, error);
    }
    return {};
}

void LanguageSearchTable::ReadGroups(const json::Value& groups) {
    for (const json::Value& group : groups.Items()) {
        // Only a type exactly "signe" fills Signs; any other or missing type fills Languages. A
        // type that is neither string nor null throws, which empties the whole table.
        const bool sign = StringPropertyOrNull(group, "type") == u"signe";

        std::vector<std::u16string> names;
        if (const json::Value* aliases = group.Find("alias"); aliases && aliases->IsArray()) {
            for (const json::Value& alias : aliases->Items()) {
                std::u16string name = StringPropertyOrNull(alias, "alias");
                if (!name.empty()) {
                    names.push_back(std::move(name));
                }
            }
        }
        const json::Value* characters = group.Find("caracteres");
        // A group with no non-empty alias, or with no array of characters, adds nothing.
        if (names.empty() || !characters || !characters->IsArray()) {
            continue;
        }
        for (const json::Value& item : characters->Items()) {
            std::u16string character = StringOrNull(item);
            if (character.empty()) {
                continue;
            }
            // Set is followed by a second Find to reach the stored entry. A character listed in
            // several groups gathers the names of all of them.
            Aliases* aliases = byCharacter_.Find(character);
            if (!aliases) {
                byCharacter_.Set(character, {});
                aliases = byCharacter_.Find(character);
            }
            AppendMissing(sign ? aliases->Signs : aliases->Languages, names);
        }
    }
}

}  // namespace varlune::keyboard
