#pragma once
// Sets the interface language for one test and puts the earlier one back.
#include <string>
#include <string_view>

#include "app/shell/store/InterfaceLanguage.h"

namespace varlune::lessons::testing {

class ScopedLanguage {
  public:
    explicit ScopedLanguage(std::u16string_view code)
        : previous_(shell::InterfaceLanguage::Code()) {
        shell::InterfaceLanguage::Set(code);
    }
    ~ScopedLanguage() { shell::InterfaceLanguage::Set(previous_); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  private:
    std::u16string previous_;
};

}  // namespace varlune::lessons::testing
