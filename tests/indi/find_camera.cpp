// The program's own camera discovery (FindCamera, the same open path as the
// camera command's) from a process of its own, for the driver's test of
// "one owner at a time":
//   orvex_find_camera [HOLD_SECONDS]
// Prints each message the program would show, one a line, then "found" or
// "not found". With HOLD_SECONDS it keeps the camera that long (and so its
// lock) before it ends. Exit status 0 when the camera was found, 1 if not.
// The device folder is ORVEXIO_DEVICE_DIR's.

#include <cstdio>
#include <cstdlib>

#include "camera/UsbLink.h"
#include "platform/Clock.h"
#include "platform/Ui.h"

namespace {

// Message boxes to standard output; nothing else is shown.
class PrintingUi final : public orvex::Ui {
public:
    int MessageBox(const std::string&, const std::string& text, orvex::BoxIcon) override {
        std::printf("%s\n", text.c_str());
        return orvex::MB_OK;
    }
    void Beep() override {}
    orvex::CursorShape SetCursor(orvex::CursorShape) override { return orvex::CursorShape::Arrow; }
    void OpenProgress(const std::string&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
    void RepaintMainWindow() override {}
    void SetMainCaption(const std::string&) override {}
    bool LoadDisplayBitmap(const std::string&) override { return false; }
    void ShowDisplayPicture(const orvex::DisplayPicture&) override {}
    void AdjustScroller() override {}
    void MovePointerBy(int, int) override {}
    orvex::FileDialogResult FileDialog(const orvex::FileDialogOptions&) override { return {}; }
    orvex::DialogResult RunModal(const orvex::ModalRequest&) override { return orvex::DialogResult::Cancel; }
    orvex::PumpResult PumpMessages() override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
    PrintingUi ui;
    orvex::SetUi(&ui);
    const bool found = orvex::FindCamera() == orvex::FindResult::Ok;
    std::printf("%s\n", found ? "found" : "not found");
    std::fflush(stdout);
    if (found && argc > 1) orvex::ProgramWaitFor(std::atol(argv[1]) * 1000L);
    orvex::SetUi(nullptr);
    return found ? 0 : 1;
}
