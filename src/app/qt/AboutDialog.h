#pragma once
// "Help About ORVEX_K7": what the program is, its version and the date it
// was built, and OK (1).

#include <QDialog>

namespace orvex {

constexpr const char* ABOUT_CAPTION = "Help About ORVEX_K7";
constexpr const char* ABOUT_TEXT = "ORVEX_K7 Image processing software for use with Kestrova Vyra cameras";

class TAboutDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(QWidget* owner);
};

// "Version 0.1", from the build.
QString VersionLine();
// "Built 2026-12-13", the day the build was configured.
QString DateLine();

}  // namespace orvex
