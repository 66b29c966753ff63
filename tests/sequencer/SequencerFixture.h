#pragma once
// Camera command tests: the simulated camera found and its record empty,
// the camera dialog played by the test (what a user sets in it runs when it
// opens), and a Ui that also notes when the progress window moved.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Commands.h"
#include "camera/CommandBlock.h"
#include "camera/ExposureFixture.h"
#include "sequencer/GuidingLink.h"
#include "platform/Clock.h"
#include "platform/ScriptedUi.h"
#include "platform/Ui.h"
#include "sequencer/CameraCommand.h"
#include "sim/RequestRecord.h"

namespace orvex::testing {

// Forwards every request to the fixture's ScriptedUi. On the way it notes
// the clock time of each progress event and, when a modal dialog opens,
// runs the test's stand-in for what the user does in it.
class SequencerUi final : public Ui {
public:
    explicit SequencerUi(ScriptedUi& inner) : inner_(inner) {}

    struct ProgressEvent {
        std::int64_t atMs;
        std::string what;  // "open <caption>", "<position>", "close"
        bool operator==(const ProgressEvent&) const = default;
    };
    std::vector<ProgressEvent> progressEvents;
    // Run when the dialog opens, before its scripted answer is taken.
    std::map<DialogId, std::function<void()>> whileOpen;

    int MessageBox(const std::string& caption, const std::string& text, BoxIcon icon) override {
        return inner_.MessageBox(caption, text, icon);
    }
    void Beep() override { inner_.Beep(); }
    CursorShape SetCursor(CursorShape shape) override { return inner_.SetCursor(shape); }
    void OpenProgress(const std::string& caption) override {
        Note("open " + caption);
        inner_.OpenProgress(caption);
    }
    void SetProgress(int position) override {
        Note(std::to_string(position));
        inner_.SetProgress(position);
    }
    void CloseProgress() override {
        Note("close");
        inner_.CloseProgress();
    }
    void RepaintMainWindow() override { inner_.RepaintMainWindow(); }
    void SetMainCaption(const std::string& caption) override { inner_.SetMainCaption(caption); }
    bool LoadDisplayBitmap(const std::string& path) override { return inner_.LoadDisplayBitmap(path); }
    void ShowDisplayPicture(const DisplayPicture& picture) override { inner_.ShowDisplayPicture(picture); }
    void AdjustScroller() override { inner_.AdjustScroller(); }
    void MovePointerBy(int dx, int dy) override { inner_.MovePointerBy(dx, dy); }
    FileDialogResult FileDialog(const FileDialogOptions& options) override { return inner_.FileDialog(options); }
    DialogResult RunModal(const ModalRequest& request) override {
        auto found = whileOpen.find(request.id);
        if (found != whileOpen.end() && found->second) found->second();
        return inner_.RunModal(request);
    }
    void PumpPaintOnly() override { inner_.PumpPaintOnly(); }
    PumpResult PumpMessages() override {
        PumpResult seen = inner_.PumpMessages();
        if (ProgramNowMs() >= backstopMs) {
            backstopReached = true;
            seen.keyPressed = seen.mouseButtonPressed = seen.leftButtonPressed = true;
        }
        return seen;
    }

    // A run that does not stop by itself meets a key and a left click in
    // every pump from this time on (an hour on the virtual clock), so that a
    // broken stop fails its test instead of running for ever.
    std::int64_t backstopMs = 3600 * 1000;
    bool backstopReached = false;

    // The progress events from the first that opened a window captioned
    // `caption` up to the next close (both included).
    std::vector<ProgressEvent> WindowOf(const std::string& caption) const {
        std::vector<ProgressEvent> window;
        for (const ProgressEvent& e : progressEvents) {
            if (window.empty() && e.what != "open " + caption) continue;
            window.push_back(e);
            if (e.what == "close") break;
        }
        return window;
    }
    // The captions of the progress windows opened, in order.
    std::vector<std::string> OpenedCaptions() const {
        std::vector<std::string> captions;
        for (const ProgressEvent& e : progressEvents)
            if (e.what.rfind("open ", 0) == 0) captions.push_back(e.what.substr(5));
        return captions;
    }

private:
    void Note(const std::string& what) { progressEvents.push_back({ProgramNowMs(), what}); }

    ScriptedUi& inner_;
};

// Records what the sequencer asked of guiding and answers from its fields.
class FakeGuiding final : public GuidingLink {
public:
    GuidingResult startSelfGuiding = GuidingResult::Ok;
    GuidingResult stepSelfGuiding = GuidingResult::Ok;
    GuidingResult switchFrame = GuidingResult::Ok;
    GuidingResult startGuideCamera = GuidingResult::Ok;
    GuidingResult stepGuideCamera = GuidingResult::Ok;
    GuidingResult dither = GuidingResult::Ok;
    // Calls in order, with the clock time of each.
    std::vector<std::pair<std::int64_t, std::string>> calls;

    GuidingResult StartSelfGuiding() override { return Note("start self-guiding", startSelfGuiding); }
    GuidingResult StepSelfGuiding() override { return Note("step self-guiding", stepSelfGuiding); }
    GuidingResult SwitchFrame() override { return Note("switch frame", switchFrame); }
    GuidingResult StartGuideCamera() override { return Note("start guide camera", startGuideCamera); }
    GuidingResult StepGuideCamera() override { return Note("step guide camera", stepGuideCamera); }
    GuidingResult DitherBetweenFrames(bool firstOfRun, bool onGuideCamera) override {
        return Note(std::string(firstOfRun ? "first dither" : "dither") + (onGuideCamera ? " on guide camera" : ""),
                    dither);
    }
    void OpenGuidingInfoWindow() override { Record("open info"); }
    void CloseGuidingInfoWindow() override { Record("close info"); }
    void ResetGuidingInfoDrawing() override { Record("reset info"); }
    void CloseGuideCameraWindow() override { Record("close guide camera window"); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c.second == call;
        return n;
    }
    // The calls other than the self-guiding steps, in order.
    std::vector<std::string> CallsButSteps() const {
        std::vector<std::string> names;
        for (const auto& c : calls)
            if (c.second != "step self-guiding") names.push_back(c.second);
        return names;
    }

private:
    void Record(const std::string& call) { calls.emplace_back(ProgramNowMs(), call); }
    GuidingResult Note(const std::string& call, GuidingResult answer) {
        Record(call);
        return answer;
    }
};

class SequencerFixture : public ExposureFixture {
protected:
    void SetUp() override {
        ExposureFixture::SetUp();
        SetUi(&sequencerUi);
    }

    void TearDown() override {
        EXPECT_FALSE(sequencerUi.backstopReached) << "the run did not stop by itself";
        SetGuidingLink(nullptr);
        ClearCommandHandlers();
        ExposureFixture::TearDown();
    }

    // The camera command with the dialog closed by "Take Photo" after
    // `settings` set it up.
    void TakePhoto(std::function<void()> settings) {
        sequencerUi.whileOpen[DialogId::CameraControl] = std::move(settings);
        ui.modalAnswers[DialogId::CameraControl] = {DialogResult::Ok};
        RunCameraCommand();
    }

    // The frame reads (timed or not) the camera received.
    std::vector<sim::RecordedRequest> FrameReads() const {
        std::vector<sim::RecordedRequest> reads;
        for (const sim::RecordedRequest& r : Requests())
            if ((r.code() == CMD_READ || r.code() == CMD_READ_TIMED) && r.length() > 0) reads.push_back(r);
        return reads;
    }
    // The times of the clears with `value`.
    std::vector<std::int64_t> ClearTimes(std::uint8_t value) const {
        std::vector<std::int64_t> times;
        for (const sim::RecordedRequest& r : Requests())
            if (r.code() == CMD_CLEAR && r.value() == value) times.push_back(r.timeMs);
        return times;
    }
    int Beeps() const {
        int n = 0;
        for (const std::string& e : ui.events) n += e == "beep";
        return n;
    }

    SequencerUi sequencerUi{ui};
};

}  // namespace orvex::testing
