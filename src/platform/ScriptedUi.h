#pragma once
// Test double of Ui: records every request in order and answers from a
// script. It lives in orvex_core so that every test program can use it.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace orvex {

enum class MouseButton { Left, Right };

class ScriptedUi final : public Ui {
public:
    struct Box {
        std::string caption;
        std::string text;
        BoxIcon icon = BoxIcon::None;
    };

    // Everything that was asked, in order.
    std::vector<Box> boxes;
    std::vector<std::string> events;  // "beep", "cursor wait", "progress 32", ...
    std::vector<std::string> loadedBitmaps;
    // Pictures shown from memory: their size and pixels, top row first.
    struct ShownPicture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
    };
    std::vector<ShownPicture> shownPictures;
    std::string caption;
    CursorShape cursor = CursorShape::Arrow;
    bool progressOpen = false;
    std::string progressCaption;
    int progressPosition = 0;
    int repaints = 0;
    int scrollerAdjustments = 0;

    // Script: answers of LoadDisplayBitmap (true when empty) and of
    // PumpMessages (nothing pressed when empty), taken from the front.
    std::deque<bool> loadResults;
    std::deque<PumpResult> pumpResults;
    // The program-clock time of every PumpMessages call.
    std::vector<std::int64_t> pumpTimes;

    // Presses by time: the first PumpMessages at or after `atMs` on the
    // program clock reports the press, once, together with its pumpResults
    // answer and any other press that has come due.
    void ScheduleKeyPress(std::int64_t atMs);
    void ScheduleMousePress(std::int64_t atMs, MouseButton button);
    // An event by time: the first PumpMessages at or after `atMs` runs
    // `action` once, as it would dispatch a menu command (which may pump in
    // turn), before it reports what it saw.
    void ScheduleAction(std::int64_t atMs, std::function<void()> action);
    // File dialogs answer from the front (cancelled when empty) and record
    // what they were asked; modal dialogs likewise, from the answers of
    // their own id (Cancel when none is left).
    std::deque<FileDialogResult> fileDialogAnswers;
    std::vector<FileDialogOptions> fileDialogs;
    std::map<DialogId, std::deque<DialogResult>> modalAnswers;
    std::vector<ModalRequest> modalRequests;

    int MessageBox(const std::string& boxCaption, const std::string& text, BoxIcon icon = BoxIcon::None) override;
    void Beep() override;
    CursorShape SetCursor(CursorShape shape) override;
    void OpenProgress(const std::string& title) override;
    void SetProgress(int position) override;
    void CloseProgress() override;
    void RepaintMainWindow() override;
    void SetMainCaption(const std::string& text) override;
    bool LoadDisplayBitmap(const std::string& path) override;
    void ShowDisplayPicture(const DisplayPicture& picture) override;
    void AdjustScroller() override;
    void MovePointerBy(int dx, int dy) override;
    FileDialogResult FileDialog(const FileDialogOptions& options) override;
    DialogResult RunModal(const ModalRequest& request) override;
    PumpResult PumpMessages() override;
    // Noted in pumpTimes too; scheduled presses wait for the next PumpMessages.
    void PumpPaintOnly() override;

    // The texts of all boxes shown, in order.
    std::vector<std::string> BoxTexts() const;

private:
    struct ScheduledPress {
        std::int64_t atMs;
        PumpResult press;
    };
    std::vector<ScheduledPress> scheduledPresses_;
    struct ScheduledAction {
        std::int64_t atMs;
        std::function<void()> action;
    };
    std::vector<ScheduledAction> scheduledActions_;
};

}  // namespace orvex
