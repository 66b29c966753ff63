/*
 * Keeps the one installed Ui behind ui(). A silent fallback answers every request without effect,
 * so callers never hold null.
 */
#include "platform/Ui.h"

namespace orvex {
namespace {

// Answers every request without showing anything; used until a real or
// scripted Ui is installed.
class SilentUi final : public Ui {
public:
    // Always OK, as if the user pressed it at once.
    int MessageBox(const std::string&, const std::string&, BoxIcon) override { return MB_OK; }
    void Beep() override {}
    // The shape is remembered so a WaitCursor gets back what it set, though nothing is drawn.
    CursorShape SetCursor(CursorShape shape) override {
        CursorShape old = shape_;
        shape_ = shape;
        return old;
    }
    void OpenProgress(const std::string&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
    void RepaintMainWindow() override {}
    void SetMainCaption(const std::string&) override {}
    bool LoadDisplayBitmap(const std::string&) override { return true; }
    void ShowDisplayPicture(const DisplayPicture&) override {}
    void AdjustScroller() override {}
    void MovePointerBy(int, int) override {}
    FileDialogResult FileDialog(const FileDialogOptions&) override { return {}; }
    // Every modal dialog reports that it was cancelled.
    DialogResult RunModal(const ModalRequest&) override { return DialogResult::Cancel; }
    PumpResult PumpMessages() override { return {}; }

private:
    CursorShape shape_ = CursorShape::Arrow;
};

SilentUi silentUi;
Ui* installed = &silentUi;

}  // namespace

Ui& ui() { return *installed; }

Ui* SetUi(Ui* instance) {
    Ui* old = installed;
    installed = instance ? instance : &silentUi;
    // The silent fallback is returned as nullptr, so handing the result back to SetUi restores
    // whichever Ui was installed, the silent one included.
    return old == &silentUi ? nullptr : old;
}

}  // namespace orvex
