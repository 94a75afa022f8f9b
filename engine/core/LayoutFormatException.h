#pragma once
// A layout description that is valid JSON but not a valid layout.
#include <stdexcept>
#include <string>

namespace varlune {

class LayoutFormatException : public std::runtime_error {
  public:
    // Both texts are UTF-8; the path uses the document's member names as written.
    LayoutFormatException(std::string path, std::string detail);

    const std::string& Path() const { return path_; }
    const std::string& Detail() const { return detail_; }

  private:
    std::string path_;
    std::string detail_;
};

}  // namespace varlune
