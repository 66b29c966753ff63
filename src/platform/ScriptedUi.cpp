#include "platform/ScriptedUi.h"

namespace orvex {

int ScriptedUi::MessageBox(const std::string& boxCaption, const std::string& text) {
    boxes.push_back({boxCaption, text});
    events.push_back("box " + text);
    return MB_OK;
}

void ScriptedUi::Beep() { events.push_back("beep"); }

CursorShape ScriptedUi::SetCursor(CursorShape shape) {
    static const char* const names[] = {"arrow", "wait", "cross"};
    events.push_back(std::string("cursor ") + names[static_cast<int>(shape)]);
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

void ScriptedUi::SetMainCaption(const std::string& text) { caption = text; }

bool ScriptedUi::LoadDisplayBitmap(const std::string& path) {
    loadedBitmaps.push_back(path);
    if (loadResults.empty()) return true;
    bool ok = loadResults.front();
    loadResults.pop_front();
    return ok;
}

void ScriptedUi::AdjustScroller() {
    ++scrollerAdjustments;
    events.push_back("adjust scroller");
}

PumpResult ScriptedUi::PumpMessages() {
    if (pumpResults.empty()) return {};
    PumpResult r = pumpResults.front();
    pumpResults.pop_front();
    return r;
}

std::vector<std::string> ScriptedUi::BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& b : boxes) texts.push_back(b.text);
    return texts;
}

}  // namespace orvex
