#pragma once
// Sets the interface language for one test and puts French back afterwards.
#include <string_view>

#include "app/shell/store/InterfaceLanguage.h"

namespace varlune::keyboard::testing {

class LanguageScope {
  public:
    explicit LanguageScope(std::u16string_view code) { shell::InterfaceLanguage::Set(code); }
    ~LanguageScope() { shell::InterfaceLanguage::Set(u"fr"); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

}  // namespace varlune::keyboard::testing
