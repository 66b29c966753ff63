/*
 * A test Ui that records each request in public vectors and in an ordered log of short event
 * strings. It answers from scripted queues and falls back to a fixed default when a queue runs
 * dry. PumpMessages also drives scheduled time: each call runs at most one action that has come
 * due on the program clock, and merges every due press into the scripted answer.
 */
#include "platform/ScriptedUi.h"

#include <utility>

#include "platform/Clock.h"

namespace orvex {

namespace {
// Pops the front answer, or returns `whenEmpty` and leaves the queue untouched.
template <typename T>
T TakeFront(std::deque<T>& answers, T whenEmpty) {
    if (answers.empty()) return whenEmpty;
    T answer = answers.front();
    answers.pop_front();
    return answer;
}
}  // namespace


int ScriptedUi::MessageBox(const std::string& boxCaption, const std::string& text, BoxIcon icon) {
    boxes.push_back({boxCaption, text, icon});
    events.push_back("box " + text);
    // Every box is answered as if OK were pressed.
    return MB_OK;
}

void ScriptedUi::Beep() { events.push_back("beep"); }

namespace {

const char* CursorName(CursorShape shape) {
    switch (shape) {
        case CursorShape::Wait: return "wait";
        case CursorShape::Cross: return "cross";
        case CursorShape::UpArrow: return "up arrow";
        case CursorShape::Arrow: break;
    }
    return "arrow";
}

const char* DialogName(DialogId id) {
    switch (id) {
        case DialogId::DeleteFile: return "delete file";
        case DialogId::FitsDetails: return "fits details";
        case DialogId::CameraControl: return "camera control";
        case DialogId::FocusPause: return "focus pause";
        case DialogId::GuideCamera: return "guide camera";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace

CursorShape ScriptedUi::SetCursor(CursorShape shape) {
    events.push_back(std::string("cursor ") + CursorName(shape));
    // Hands back the previous shape so that callers can restore it.
    CursorShape old = cursor;
    cursor = shape;
    return old;
}

void ScriptedUi::OpenProgress(const std::string& title) {
    progressOpen = true;
    progressCaption = title;
    progressPosition = 0;
    events.push_back("progress open " + title);
}

void ScriptedUi::SetProgress(int position) {
    progressPosition = position;
    events.push_back("progress " + std::to_string(position));
}

void ScriptedUi::CloseProgress() {
    progressOpen = false;
    events.push_back("progress close");
}

void ScriptedUi::RepaintMainWindow() {
    ++repaints;
    events.push_back("repaint");
}

void ScriptedUi::SetMainCaption(const std::string& text) {
    caption = text;
    events.push_back("caption " + text);
}

bool ScriptedUi::LoadDisplayBitmap(const std::string& path) {
    loadedBitmaps.push_back(path);
    events.push_back("load " + path);
    return TakeFront(loadResults, true);
}

void ScriptedUi::ShowDisplayPicture(const DisplayPicture& picture) {
    // Both sides are widened before they are multiplied. A 640x480 picture copies 307200 bytes
    // from `pixels` and logs "show picture 640x480".
    const std::size_t size = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    shownPictures.push_back({picture.width, picture.height, {picture.pixels, picture.pixels + size}});
    events.push_back("show picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height));
}

void ScriptedUi::AdjustScroller() {
    ++scrollerAdjustments;
    events.push_back("adjust scroller");
}

void ScriptedUi::MovePointerBy(int dx, int dy) {
    events.push_back("move pointer " + std::to_string(dx) + " " + std::to_string(dy));
}

FileDialogResult ScriptedUi::FileDialog(const FileDialogOptions& options) {
    fileDialogs.push_back(options);
    events.push_back(options.save ? "save dialog" : "open dialog");
    return TakeFront(fileDialogAnswers, FileDialogResult{});
}

DialogResult ScriptedUi::RunModal(const ModalRequest& request) {
    modalRequests.push_back(request);
    std::string event = std::string("modal ") + DialogName(request.id);
    if (!request.text.empty()) event += " " + request.text;
    events.push_back(event);
    // operator[] adds an empty queue for an id that was never scripted, so such a dialog answers
    // Cancel.
    return TakeFront(modalAnswers[request.id], DialogResult::Cancel);
}

void ScriptedUi::ScheduleKeyPress(std::int64_t atMs) {
    scheduledPresses_.push_back({atMs, PumpResult{.keyPressed = true}});
}

void ScriptedUi::ScheduleMousePress(std::int64_t atMs, MouseButton button) {
    // A right-button press sets only mouseButtonPressed.
    scheduledPresses_.push_back(
        {atMs, PumpResult{.mouseButtonPressed = true, .leftButtonPressed = button == MouseButton::Left}});
}

void ScriptedUi::ScheduleAction(std::int64_t atMs, std::function<void()> action) {
    scheduledActions_.push_back({atMs, std::move(action)});
}

PumpResult ScriptedUi::PumpMessages() {
    // `now` is read once on entry, so presses are judged against the time the pump began, even if
    // the action moves the clock.
    const std::int64_t now = ProgramNowMs();
    pumpTimes.push_back(now);
    // Taken off the list before it runs: the action may pump in turn.
    for (auto it = scheduledActions_.begin(); it != scheduledActions_.end(); ++it) {
        if (it->atMs > now) continue;
        const std::function<void()> action = std::move(it->action);
        scheduledActions_.erase(it);
        action();
        // Only one action runs per pump. The erase has invalidated the iterator, and the action
        // may have added or removed others, so any further due action waits for the next pump.
        break;
    }
    PumpResult seen = TakeFront(pumpResults, PumpResult{});
    for (auto it = scheduledPresses_.begin(); it != scheduledPresses_.end();) {
        if (it->atMs > now) {
            ++it;
            continue;
        }
        // Due presses are OR-ed into the scripted answer. A key press at 100 and a left click at
        // 150 both show in a single pump at 200, and both leave the schedule.
        seen.keyPressed |= it->press.keyPressed;
        seen.mouseButtonPressed |= it->press.mouseButtonPressed;
        seen.leftButtonPressed |= it->press.leftButtonPressed;
        it = scheduledPresses_.erase(it);
    }
    return seen;
}

void ScriptedUi::PumpPaintOnly() { pumpTimes.push_back(ProgramNowMs()); }

std::vector<std::string> ScriptedUi::BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& b : boxes) texts.push_back(b.text);
    return texts;
}

}  // namespace orvex
