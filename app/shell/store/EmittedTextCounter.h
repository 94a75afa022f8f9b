#pragma once
// What the typing host needs of the usage statistics.
#include <string_view>

namespace varlune::shell {

class IEmittedTextCounter {
  public:
    virtual ~IEmittedTextCounter() = default;
    // Counts a text the engine sent completely outside secure input.
    virtual void RecordEmittedText(std::u16string_view text) = 0;
};

}  // namespace varlune::shell
