#pragma once
// The program's Ui as the INDI driver has it: no windows, and every message
// box the camera code shows (a transfer that failed, a camera in use) goes
// to the driver's log instead.

#include <functional>
#include <string>

#include "platform/Ui.h"

namespace orvex::indi {

class DriverUi final : public Ui {
public:
    // `log` receives each message as one line.
    explicit DriverUi(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

    int MessageBox(const std::string& caption, const std::string& text, BoxIcon icon) override;
    void Beep() override {}
    CursorShape SetCursor(CursorShape) override { return CursorShape::Arrow; }
    void OpenProgress(const std::string&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
    void RepaintMainWindow() override {}
    void SetMainCaption(const std::string&) override {}
    bool LoadDisplayBitmap(const std::string&) override { return false; }
    void ShowDisplayPicture(const DisplayPicture&) override {}
    void AdjustScroller() override {}
    void MovePointerBy(int, int) override {}
    FileDialogResult FileDialog(const FileDialogOptions&) override { return {}; }
    DialogResult RunModal(const ModalRequest&) override { return DialogResult::Cancel; }
    PumpResult PumpMessages() override { return {}; }
    void PumpPaintOnly() override {}

private:
    std::function<void(const std::string&)> log_;
};

// A message box's text as one log line: line breaks become spaces, and
// trailing ones go.
std::string OneLine(const std::string& text);

}  // namespace orvex::indi
