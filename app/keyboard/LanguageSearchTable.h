#pragma once
// For each character, the languages that write it and the combining signs it is, read once
// from the embedded "language-search.json" for the character search.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/keyboard/OrderedTextMap.h"
#include "engine/core/Json.h"

namespace varlune::keyboard {

// Names of one character; neither list holds a name twice, both keep first-added order.
struct Aliases {
    std::vector<std::u16string> Languages;
    std::vector<std::u16string> Signs;
    friend bool operator==(const Aliases&, const Aliases&) = default;
};

class LanguageSearchTable {
  public:
    static constexpr std::string_view ResourceName = "language-search.json";
    static constexpr std::string_view LogTag = "LanguageSearchTable.Load";

    // The process-wide table, loaded on first use (once, whichever thread asks first).
    static const LanguageSearchTable& Instance();
    // Reads the embedded file: empty and silent when the program holds none.
    static LanguageSearchTable Load();
    // Reads a document; an unreadable one gives an empty table and one log line.
    static LanguageSearchTable Load(std::span<const std::uint8_t> utf8Json);

    const OrderedTextMap<Aliases>& ByCharacter() const { return byCharacter_; }

  private:
    void ReadGroups(const json::Value& groups);

    OrderedTextMap<Aliases> byCharacter_;
};

}  // namespace varlune::keyboard
