#pragma once
// The ways a catalogue load fails besides the store's own error kinds (file not found, JSON
// error, invalid operation): a required array key that is missing and an exercise kind this
// version cannot run. Messages are UTF-8.
#include <stdexcept>
#include <string>

namespace varlune::lessons {

class LessonKeyNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LessonNotSupportedError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace varlune::lessons
