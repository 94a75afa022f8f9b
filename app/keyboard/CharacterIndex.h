#pragma once
// The characters the layout types, with their names, aliases and typing methods, read once
// from the embedded "character-index.json" and shared read-only afterwards.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/keyboard/MethodData.h"
#include "app/keyboard/OrderedTextMap.h"
#include "engine/core/Json.h"

namespace varlune::keyboard {

class CharacterIndex {
  public:
    struct Entry {
        std::u16string Character;
        std::u16string CodePoint;  // "U+00E9"
        std::u16string UnicodeNameFr;
        std::u16string UnicodeName;
        std::vector<std::u16string> FrenchAliases;
        std::vector<std::u16string> EnglishAliases;
        std::vector<MethodData> Methods;  // file order
        std::optional<MethodData> Recommended;

        // These four capitals are taught through the circumflex dead key before lower case.
        static constexpr std::u16string_view CircumflexCapitals[] = {u"\u00C9", u"\u00C8",
                                                                     u"\u00C7", u"\u00C0"};

        // The recommended method, else the first one; null for an entry without methods.
        const MethodData* PrimaryMethod() const;
        // The method to teach when next follows (none at the end of the text).
        const MethodData* MethodFor(std::optional<char16_t> next, bool capsLock) const;
        // Equal to its invariant lower case and different from its invariant upper case.
        static bool IsLowercaseLetter(char16_t c);

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    struct DeadKeyActivation {
        std::u16string Key;
        std::u16string Layer;
        friend bool operator==(const DeadKeyActivation&, const DeadKeyActivation&) = default;
    };

    struct CharacterNames {
        std::u16string French;
        std::u16string English;
        friend bool operator==(const CharacterNames&, const CharacterNames&) = default;
    };

    static constexpr std::string_view ResourceName = "character-index.json";
    static constexpr std::string_view LogTag = "CharacterIndex.Load";

    // The process-wide index, loaded on first use (once, whichever thread asks first).
    static const CharacterIndex& Instance();
    // Reads the embedded file: empty and silent when the program holds none.
    static CharacterIndex Load();
    // Reads a document; an unreadable one gives an empty index and one log line.
    static CharacterIndex Load(std::span<const std::uint8_t> utf8Json);

    // The named property's string value, "" when missing or of another kind. The element
    // must be an object (json::JsonTypeError otherwise).
    static std::u16string ReadString(const json::Value& element, std::string_view name);
    // The string elements of the named array property, others skipped; empty when missing.
    static std::vector<std::u16string> ReadStringArray(const json::Value& element,
                                                       std::string_view name);
    // The elements of the named array property; empty when missing or not an array.
    static std::span<const json::Value> ReadArray(const json::Value& element,
                                                  std::string_view name);

    // Character entries in file order, dead-key entries excluded.
    const std::vector<Entry>& Entries() const { return entries_; }
    // The later entry when a character comes twice; null when absent.
    const Entry* FindByCharacter(std::u16string_view character) const;
    // Character to its position in Entries().
    const OrderedTextMap<std::size_t>& ByCharacter() const { return byCharacter_; }
    // "dk_acute" to the key and layer that arm it.
    const OrderedTextMap<DeadKeyActivation>& DeadKeyActivations() const {
        return deadKeyActivations_;
    }
    // Character to its "deadkey" methods that name a dead key.
    const OrderedTextMap<std::vector<MethodData>>& DeadKeyMethodsByCharacter() const {
        return deadKeyMethodsByCharacter_;
    }
    // Character to its names, for characters with at least one.
    const OrderedTextMap<CharacterNames>& NamesByCharacter() const { return namesByCharacter_; }

  private:
    void ReadCharacters(const json::Value& characters);
    MethodData ReadMethod(const json::Value& method) const;

    std::vector<Entry> entries_;
    OrderedTextMap<std::size_t> byCharacter_;
    OrderedTextMap<DeadKeyActivation> deadKeyActivations_;
    OrderedTextMap<std::vector<MethodData>> deadKeyMethodsByCharacter_;
    OrderedTextMap<CharacterNames> namesByCharacter_;
};

}  // namespace varlune::keyboard
