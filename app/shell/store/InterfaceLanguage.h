#pragma once
// The process's interface language, "fr" until set. It sits with the store so that services
// below the interface texts (start with Windows) write their texts in it too.
#include <string>
#include <string_view>

namespace varlune::shell {

struct InterfaceLanguage {
    static std::u16string Code();
    static void Set(std::u16string_view code);
    // English when the code is "en", French otherwise.
    static bool IsEnglish();
};

}  // namespace varlune::shell
