/*
 * Loads the embedded character index JSON into entries and lookup maps, once per process through
 * Instance(), and then only reads it. Load parses the document, demands an object root and hands
 * its "characters" object to ReadCharacters. ReadCharacters makes two passes: the "dk:" members
 * first, to record each dead key's activation key and layer, then every other member as an Entry,
 * filling the by-character, dead-key-method and name maps as it goes. ReadMethod reads those
 * activations, so the dead-key pass must come first. Anything thrown while loading is logged and
 * yields an empty index.
 */
#include "app/keyboard/CharacterIndex.h"

#include <algorithm>
#include <exception>

#include "app/shell/store/ConfigManager.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/InvariantCase.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {

namespace {

// Members named with this prefix describe a dead key, not a typeable character: they only feed
// deadKeyActivations_ and never become entries.
constexpr std::string_view kDeadKeyPrefix = "dk:";

// A view over the same bytes, not a copy, so it is valid only while the span's storage lives.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

const MethodData* CharacterIndex::Entry::PrimaryMethod() const {
    // An explicit recommendation wins even when it is not the first method in file order.
    if (Recommended) {
        return &*Recommended;
    }
    return Methods.empty() ? nullptr : &Methods.front();
}

// Example: 'e' lowers to itself and uppers to 'E', so it is true. '1' maps to itself both ways and
// 'E' is not its own lower case, so both are false.
bool CharacterIndex::Entry::IsLowercaseLetter(char16_t c) {
    return ToLowerInvariant(static_cast<char32_t>(c)) == c &&
           ToUpperInvariant(static_cast<char32_t>(c)) != c;
}

const MethodData* CharacterIndex::Entry::MethodFor(std::optional<char16_t> next,
                                                   bool capsLock) const {
    const bool circumflexCapital =
        std::find(std::begin(CircumflexCapitals), std::end(CircumflexCapitals), Character) !=
        std::end(CircumflexCapitals);
    // Example: "É" followed by 'l' with caps lock off gets the first circumflex dead-key method.
    // With caps lock on, at the end of the text, before a non-lower-case letter, or when no such
    // method exists, the primary method is used.
    if (!capsLock && next && IsLowercaseLetter(*next) && circumflexCapital) {
        for (const auto& method : Methods) {
            if (method.IsDeadKey() && method.DeadKey == u"dk_circumflex") {
                return &method;
            }
        }
    }
    return PrimaryMethod();
}

const CharacterIndex& CharacterIndex::Instance() {
    // A function-local static is initialised once even under concurrent first calls, and later
    // calls reuse that copy.
    static const CharacterIndex instance = Load();
    return instance;
}

CharacterIndex CharacterIndex::Load() {
    auto bytes = FindEmbeddedResource(ResourceName);
    // Having no embedded resource is not an error: the result is an empty index and nothing is
    // logged.
    if (!bytes) {
        return {};
    }
    return Load(*bytes);
}

CharacterIndex CharacterIndex::Load(std::span<const std::uint8_t> utf8Json) {
    try {
        CharacterIndex index;
        const json::Value root = json::Parse(AsText(utf8Json));
        if (!root.IsObject()) {
            // Thrown on purpose so that a non-object root is logged by the same catch as any other
            // load failure.
            throw json::JsonTypeError(json::JsonKind::Object, root.Kind());
        }
        // A missing or non-object "characters" property is not an error: the index stays empty and
        // nothing is logged.
        if (const json::Value* characters = root.Find("characters");
            characters && characters->IsObject()) {
            index.ReadCharacters(*characters);
        }
        // If anything throws partway through ReadCharacters, the partly built index is discarded
        // and the empty one below is returned.
        return index;
    } catch (const std::exception& error) {
        shell::ConfigManager::LogError(LogTag, error);
    }
    return {};
}

std::u16string CharacterIndex::ReadString(const json::Value& element, std::string_view name) {
    const json::Value* value = element.Find(name);
    // Missing, null, numeric and other non-string values all give "", so callers cannot tell an
    // empty string from an absent one.
    return value && value->IsString() ? value->AsString16() : std::u16string();
}

std::vector<std::u16string> CharacterIndex::ReadStringArray(const json::Value& element,
                                                            std::string_view name) {
    std::vector<std::u16string> strings;
    for (const json::Value& item : ReadArray(element, name)) {
        if (item.IsString()) {
            strings.push_back(item.AsString16());
        }
    }
    return strings;
}

std::span<const json::Value> CharacterIndex::ReadArray(const json::Value& element,
                                                       std::string_view name) {
    const json::Value* value = element.Find(name);
    if (!value || !value->IsArray()) {
        return {};
    }
    // The span does not own the elements, so it must not outlive the parsed document that element
    // belongs to.
    return value->Items();
}

const CharacterIndex::Entry* CharacterIndex::FindByCharacter(std::u16string_view character) const {
    const std::size_t* position = byCharacter_.Find(character);
    // Positions point into entries_, which is only ever appended to while loading, so a stored
    // position stays valid.
    return position ? &entries_[*position] : nullptr;
}

void CharacterIndex::ReadCharacters(const json::Value& characters) {
    // Dead keys first: building a "deadkey" method looks its activation up.
    for (const json::Member& member : characters.Members()) {
        if (!member.name.starts_with(kDeadKeyPrefix)) {
            continue;
        }
        // Only the first "deadkey_activation" method of a dead key counts. A dead key without one
        // records nothing, so its "deadkey" methods get no activation key or layer.
        for (const json::Value& method : ReadArray(member.value, "methods")) {
            if (ReadString(method, "type") == u"deadkey_activation") {
                deadKeyActivations_.Set(ReadString(method, "deadkey"),
                                        {ReadString(method, "key"), ReadString(method, "layer")});
                break;
            }
        }
    }

    // The second pass sees every activation, so ReadMethod can fill them in whatever order the
    // members come in.
    for (const json::Member& member : characters.Members()) {
        if (member.name.starts_with(kDeadKeyPrefix)) {
            continue;
        }
        const json::Value& value = member.value;
        Entry entry;
        std::vector<MethodData> deadKeyMethods;
        for (const json::Value& element : ReadArray(value, "methods")) {
            MethodData method = ReadMethod(element);
            const json::Value* recommended = element.Find("recommended");
            // Only the first method whose "recommended" is JSON true is taken; the strings "true"
            // or 1 do not count. The copy also stays in Methods.
            if (!entry.Recommended && recommended && recommended->Kind() == json::JsonKind::True) {
                entry.Recommended = method;
            }
            // A "deadkey" method with an empty dead-key name stays in Methods but is left out of
            // the dead-key map.
            if (method.Type == u"deadkey" && !method.DeadKey.empty()) {
                deadKeyMethods.push_back(method);
            }
            entry.Methods.push_back(std::move(method));
        }
        entry.Character = Utf8ToUtf16(member.name);
        entry.CodePoint = ReadString(value, "codePoint");
        entry.UnicodeNameFr = ReadString(value, "unicodeNameFr");
        entry.UnicodeName = ReadString(value, "unicodeName");
        entry.FrenchAliases = ReadStringArray(value, "frenchAliases");
        entry.EnglishAliases = ReadStringArray(value, "englishAliases");

        // Copied because entry is moved into entries_ below, before the key is needed.
        const std::u16string character = entry.Character;
        if (!deadKeyMethods.empty()) {
            deadKeyMethodsByCharacter_.Set(character, std::move(deadKeyMethods));
        }
        if (!entry.UnicodeNameFr.empty() || !entry.UnicodeName.empty()) {
            namesByCharacter_.Set(character, {entry.UnicodeNameFr, entry.UnicodeName});
        }
        // The size before push_back is the new entry's index: the third character read gets 2.
        byCharacter_.Set(character, entries_.size());
        entries_.push_back(std::move(entry));
    }
}

MethodData CharacterIndex::ReadMethod(const json::Value& method) const {
    MethodData data;
    data.Type = ReadString(method, "type");
    data.Key = ReadString(method, "key");
    data.Layer = ReadString(method, "layer");
    // Only "deadkey" methods carry a dead key and activation. When the dead key has no recorded
    // activation, ActivationKey and ActivationLayer keep MethodData's defaults.
    if (data.Type == u"deadkey") {
        data.DeadKey = ReadString(method, "deadkey");
        if (const DeadKeyActivation* activation = deadKeyActivations_.Find(data.DeadKey)) {
            data.ActivationKey = activation->Key;
            data.ActivationLayer = activation->Layer;
        }
    }
    return data;
}

}  // namespace varlune::keyboard
