#pragma once
// Whether Windows runs in high contrast (Windows build only).
namespace varlune::ui {

class HighContrast {
  public:
    HighContrast() = delete;
    // SPI_GETHIGHCONTRAST with HCF_HIGHCONTRASTON; false when the query fails.
    static bool IsOn();
};

}  // namespace varlune::ui
