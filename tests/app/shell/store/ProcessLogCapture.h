#pragma once
// Installs the process-wide store over a fake platform for the test's life, so that the static
// log entries land in a file the test can read.
#include <string>
#include <string_view>

#include "app/shell/store/ProcessStore.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell::testing {

class ProcessLogCapture {
  public:
    ProcessLogCapture() {
        auto owned = std::make_unique<FakeStorePlatform>();
        platform_ = owned.get();
        ProcessStore::Install(std::move(owned), ConfigOptions{u"C:\\Data"});
    }
    ~ProcessLogCapture() { ProcessStore::Uninstall(); }
    ProcessLogCapture(const ProcessLogCapture&) = delete;
    ProcessLogCapture& operator=(const ProcessLogCapture&) = delete;

    std::string Text() {
        ConfigManager::DrainLogQueue();
        return platform_->FileText(u"C:\\Data\\error.log").value_or("");
    }
    bool Has(std::string_view text) { return Text().find(text) != std::string::npos; }

  private:
    FakeStorePlatform* platform_ = nullptr;
};

}  // namespace varlune::shell::testing
