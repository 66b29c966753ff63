/*
 * Tracks which guiding windows are open and builds their texts from the shared guiding state. A
 * WindowSlot keeps its open flag even with no window installed, so opening and closing stay
 * idempotent and a window installed later is not shown as open. The guide camera dialog has no
 * slot: it is redrawn whenever one is installed. ShowGuideFrame and ShowGuidingFrame pair each new
 * frame's display with the window refreshes.
 */
#include "autoguiding/GuidingWindows.h"

#include <cstdio>

#include "base/FormatText.h"
#include "base/Messages.h"
#include "guiding/GuiderBitmap.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/Redisplay.h"

namespace orvex {
namespace {

// A window the logic opens and closes, and whether it is open.
struct WindowSlot {
    // Not owned; null leaves only the flag to track.
    ModelessWindow* window = nullptr;
    bool open = false;

    // The early return means a second Open does not reopen the window.
    void Open() {
        if (open) return;
        open = true;
        if (window) window->Open();
    }
    void Refresh() const {
        if (open && window) window->Refresh();
    }
    void Close() {
        if (!open) return;
        open = false;
        if (window) window->Close();
    }
};

WindowSlot infoWindow;
WindowSlot guideCameraWindow;
ModelessWindow* guideCameraDialogWindow = nullptr;

// For example, whole 12 and tenths 3 give 12 + 0.3, shown as "12.3".
std::string Position(std::int32_t whole, std::int32_t tenths) { return FormatText("%1.1f", whole + tenths * 0.1); }
// For example, an error of 1500 thousandths gives "1.5".
std::string Pixels(std::int16_t thousandths) { return FormatText("%1.1f", thousandths * 0.001); }

// "%5d" right-aligns in five characters; 16 bytes hold any int16 value, such as "-32768".
std::string SlewTimeText(std::int16_t ms) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", static_cast<int>(ms));
    return text;
}

}  // namespace

// Installing resets the slot to closed; the window held before is not closed here.
void SetGuidingInfoWindow(ModelessWindow* window) { infoWindow = {window, false}; }
void SetGuideCameraGuidingWindow(ModelessWindow* window) { guideCameraWindow = {window, false}; }
void SetGuideCameraDialogWindow(ModelessWindow* window) { guideCameraDialogWindow = window; }

void OpenGuidingInfo() { infoWindow.Open(); }
void RefreshGuidingInfo() { infoWindow.Refresh(); }
void CloseGuidingInfo() { infoWindow.Close(); }
void OpenGuideCameraGuiding() { guideCameraWindow.Open(); }
void RefreshGuideCameraGuiding() { guideCameraWindow.Refresh(); }
void CloseGuideCameraGuiding() { guideCameraWindow.Close(); }

void RefreshGuideCameraDialog() {
    if (guideCameraDialogWindow) guideCameraDialogWindow->Refresh();
}

GuidingInfoTexts GuidingInfoFields() {
    return {guidingLoop.guidingStatus, Position(stars.starX, stars.starXTenths),
            Position(stars.starY, stars.starYTenths), Pixels(guidingLock.errX), Pixels(guidingLock.errY),
            GuideStarSaturationText()};
}

GuideCameraGuidingTexts GuideCameraGuidingFields() {
    GuideCameraGuidingTexts texts;
    texts.caption = guidingLoop.guidingStatus;
    texts.x = Position(stars.guideStarX, stars.guideStarXTenths);
    texts.y = Position(stars.guideStarY, stars.guideStarYTenths);
    texts.dx = Pixels(guidingLock.errX);
    texts.dy = Pixels(guidingLock.errY);
    texts.slewTimeX = SlewTimeText(guidingLock.slewTimeX);
    texts.slewTimeY = SlewTimeText(guidingLock.slewTimeY);
    texts.saturated = GuideStarSaturationText();
    // Any non-zero value counts as guide-camera guiding running.
    texts.stopEnabled = guidingLoop.externalGuidingActive != 0;
    return texts;
}

void StopGuideCameraGuiding() {
    SetExternalGuidingActive(false);
    RefreshGuideCameraGuiding();
}

// Each failure kind shows its own bitmap message before false is returned.
bool WriteGuiderBitmapReported() {
    switch (WriteGuiderBitmap()) {
        case GuiderBitmapResult::Ok: return true;
        case GuiderBitmapResult::CreateFailed: ShowMessage(MessageCode::BitmapCreateFailed); break;
        case GuiderBitmapResult::HeaderFailed: ShowMessage(MessageCode::BitmapHeaderFailed); break;
        case GuiderBitmapResult::PixelsFailed: ShowMessage(MessageCode::BitmapWriteFailed); break;
    }
    return false;
}

// The result is dropped because a failure was already reported; the windows still redraw with
// whatever bitmap exists.
void ShowGuideFrame() {
    static_cast<void>(WriteGuiderBitmapReported());
    RefreshGuideCameraDialog();
    RefreshGuideCameraGuiding();
}

void ShowGuidingFrame() {
    Redisplay();
    RefreshGuidingInfo();
}

}  // namespace orvex
