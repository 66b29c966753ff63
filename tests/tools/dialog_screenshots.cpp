// Pictures of the camera control dialog, with a focus frame shown in its
// Focus Window, of the focus pause dialog, the telescope control windows,
// the guiding windows and the guide camera dialog, for a person to look at:
//   orvex_dialog_screenshots <folder>
// writes cameradialog.png, focuspause.png, movetelescope.png,
// controlbox.png, guidinginfo.png, guidecameraguiding.png, guidinggraph.png,
// guidingassistant.png and
// guidecamera.png, about.png and help.png there. It
// runs on Qt's
// offscreen platform unless another is asked for, with drive c: in a
// temporary folder, so it leaves no files of the program behind.
//   orvex_dialog_screenshots --where [guidecamera|movetelescope|guiding|assistant] id116 id1
// prints where those controls of the camera dialog (or of the dialog
// named) lie (centres, client pixels), for the end-to-end scripts that
// click them.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <initializer_list>
#include <string>

#include "app/qt/AboutDialog.h"
#include "app/qt/HalvexFrameWindow.h"
#include "app/qt/HelpWindow.h"
#include "app/qt/HalvexWindow.h"
#include "app/qt/QtHalvexApp.h"
#include "app/qt/QtUi.h"
#include "autoguiding/GuideCameraDialogState.h"
#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/qt/GuideCameraDialog.h"
#include "autoguiding/qt/GuidingAssistantWindow.h"
#include "autoguiding/qt/QtGuidingWindowsRegistration.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ReadoutState.h"
#include "files/FileCommands.h"
#include "camera/UsbLink.h"
#include "guiding/GuiderBitmap.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "guiding/qt/ControlBoxDialog.h"
#include "guiding/qt/MoveTelescopeDialog.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Paths.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FocusMetric.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "autoguiding/qt/GuidingGraphWindow.h"
#include "sequencer/qt/CameraDialog.h"
#include "settings/SettingsRecord.h"

namespace {

using namespace orvex;

// A focus frame: dark sky and one defocused star, written as the focus
// bitmap the dialog draws.
bool WriteFocusFrame() {
    for (int y = 0; y < SMALL_FRAME_SIDE; ++y)
        for (int x = 0; x < SMALL_FRAME_SIDE; ++x) {
            const double r = std::hypot(x - 70.0, y - 58.0);
            const double ring = std::exp(-(r - 9.0) * (r - 9.0) / 8.0);
            images.displayImage[y * SMALL_FRAME_SIDE + x] = static_cast<std::uint8_t>(std::min(255.0, 12 + 230 * ring));
        }
    return WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), true, false) ==
           BitmapResult::Ok;
}

// A sky of 16-bit values: background, a little grain, and round stars.
struct SimStar {
    double x, y, peak, width;
};

std::uint16_t SkyValue(int x, int y, std::initializer_list<SimStar> field) {
    double value = 5200 + 500 * std::sin(x * 12.9898 + y * 78.233) * std::cos(x * 4.1 - y * 7.7);
    for (const SimStar& star : field) {
        const double r2 = (x - star.x) * (x - star.x) + (y - star.y) * (y - star.y);
        value += star.peak * std::exp(-r2 / (2 * star.width * star.width));
    }
    return static_cast<std::uint16_t>(std::clamp(value, 0.0, 65535.0));
}

// The guiding frame of main-camera guiding: the guide star a little off the
// reference, written as the focus bitmap the Guiding Info window draws.
bool WriteGuidingFrame() {
    for (int y = 0; y < SMALL_FRAME_SIDE; ++y)
        for (int x = 0; x < SMALL_FRAME_SIDE; ++x)
            images.mainImage[y * SMALL_FRAME_SIDE + x] = SkyValue(x, y, {{64.3, 60.7, 48000, 3.0}, {20, 100, 14000, 1.8}});
    display.guideFrameDisplay = 1;
    BuildDisplayImage();
    const bool written = WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), false,
                                            false) == BitmapResult::Ok;
    display.guideFrameDisplay = 0;
    return written;
}

// A guide-camera frame with the selected guide star and a few fainter ones,
// written as the guider bitmap.
bool WriteGuideFrame() {
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < GUIDER_STRIDE; ++x)
            guideCamera.guiderImage[y * GUIDER_STRIDE + x] = SkyValue(
                x, y, {{251.4, 102.0, 50000, 2.6}, {90, 210, 26000, 1.9}, {410, 60, 16000, 1.7}, {330, 250, 9000, 1.5}});
    return WriteGuiderBitmap() == GuiderBitmapResult::Ok;
}

// Guiding as a user sees it a few minutes in.
void SetGuidingScene() {
    guidingLoop.guidingStatus = "Guiding Info";
    stars.starX = 64;
    stars.starXTenths = 3;
    stars.starY = 60;
    stars.starYTenths = 7;
    guidingLock.refX = 64;
    guidingLock.refY = 61;
    guidingLock.errX = -300;
    guidingLock.errY = 300;
    stars.guideStarX = 251;
    stars.guideStarXTenths = 4;
    stars.guideStarY = 102;
    pickedStar.guideStarSelected = 1;
    pickedStar.selectedStarX = 251;
    pickedStar.selectedStarY = 102;
    guidingLock.slewTimeX = 316;
    guidingLock.slewTimeY = 42;
    guidingLoop.externalGuidingActive = 1;
}

}  // namespace

// Prints where the controls `ids` of one dialog lie, as "id<n> x y" of
// their centres in the dialog's client pixels, for scripts that click them
// on a real display. The dialog is the camera dialog, or the one named
// first: "guidecamera", "movetelescope", "guiding" (the guiding window) or
// "assistant" (the Guiding Assistant). "main client" prints where the
// main window's picture starts instead.
int PrintControlCentres(int count, char** ids) {
    QtUi qtUi;
    SetUi(&qtUi);
    auto frame = InitMainWindow(qtUi);
    int result = 0;
    if (count > 0 && std::string(ids[0]) == "main") {
        // Where the main window's picture starts, from its top-left corner.
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get())) return 1;
        const QPoint client = frame->Client()->viewport()->mapTo(frame.get(), QPoint(0, 0));
        std::printf("client %d %d\n", client.x(), client.y());
    } else {
        std::unique_ptr<QDialog> dialog;
        const std::string first = count > 0 ? ids[0] : "";
        if (first == "guidecamera") dialog = std::make_unique<TGSXDialog>(frame.get());
        else if (first == "movetelescope") dialog = std::make_unique<TMTDialog>(frame.get());
        else if (first == "guiding") dialog = std::make_unique<TGInfoDialog>(frame.get());
        else if (first == "assistant") dialog = std::make_unique<TGuidingAssistantDialog>(frame.get());
        else dialog = std::make_unique<TSXDialog>(frame.get());
        if (first == "guidecamera" || first == "movetelescope" || first == "guiding" || first == "assistant") {
            ++ids;
            --count;
        }
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get())) return 1;
        for (int i = 0; i < count; ++i) {
            const QWidget* control = dialog->findChild<QWidget*>(QString::fromLatin1(ids[i]));
            if (!control) {
                std::fprintf(stderr, "no control %s\n", ids[i]);
                result = 1;
                continue;
            }
            const QPoint centre = control->mapTo(dialog.get(), control->rect().center());
            std::printf("%s %d %d\n", ids[i], centre.x(), centre.y());
        }
    }
    qtUi.SetMainView(nullptr);
    frame.reset();
    SetUi(nullptr);
    return result;
}

int main(int argc, char** argv) {
    const bool where = argc >= 3 && std::string(argv[1]) == "--where";
    if (argc != 2 && !where) {
        std::fprintf(stderr, "usage: %s <folder>\n       %s --where id<n>...\n", argv[0], argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (where) {
        QTemporaryDir drive;
        SetDriveRoot(drive.path().toStdString());
        return PrintControlCentres(argc - 2, argv + 2);
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir drive;
    SetDriveRoot(drive.path().toStdString());

    QtUi qtUi;
    SetUi(&qtUi);
    auto frame = InitMainWindow(qtUi);
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame.get())) return 1;

    // What a user who has taken a few frames sees.
    fileChoices.darkFramePath = "c:\\dark.def";
    fileChoices.flatFramePath = "c:\\flat.def";
    settings.autoSaveDirName = "M42";
    settings.lastNum = 117;
    pickedStar.starPicked = 1;
    readout.selfGuideUnit = 'q';  // the longest unit word
    readout.selfGuideValue = 500;
    cameraDialog.guideFramesNeeded = 12;
    if (!WriteFocusFrame()) return 1;
    // A focus run turned through best focus: HFR falls, then rises again.
    for (int frame = 0; frame < 24; ++frame) {
        const double steps = (frame - 15) * 20.0;
        focusMetric.hfr[frame] = static_cast<float>(1.25 * std::sqrt(1.69 + 0.0004 * steps * steps));
    }
    focusMetric.frames = 24;
    focusMetric.last.found = true;
    focusMetric.last.hfr = focusMetric.hfr[23];
    focusMetric.last.fwhm = focusMetric.hfr[23] * 1.88;

    bool saved = true;
    {
        TSXDialog dialog(frame.get());
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
        saved = dialog.grab().save(folder + "/cameradialog.png") && saved;
    }
    {
        TMESSDialog pause(frame.get());
        pause.show();
        if (!QTest::qWaitForWindowExposed(&pause)) return 1;
        saved = pause.grab().save(folder + "/focuspause.png") && saved;
    }
    {
        usbLink.telescopeReply.fill('\0');
        const char reply[] = "M42 DIF NEB MAG 4.0 SZ 66.0'";
        std::copy(std::begin(reply), std::end(reply), usbLink.telescopeReply.begin());
        TMTDialog lx200(frame.get());
        lx200.show();
        if (!QTest::qWaitForWindowExposed(&lx200)) return 1;
        saved = lx200.grab().save(folder + "/movetelescope.png") && saved;
        TCBDialog box(frame.get());
        box.show();
        if (!QTest::qWaitForWindowExposed(&box)) return 1;
        saved = box.grab().save(folder + "/controlbox.png") && saved;
    }

    SetGuidingScene();
    if (!WriteGuidingFrame() || !WriteGuideFrame()) return 1;
    OpenGuidingInfo();
    OpenGuideCameraGuiding();
    const struct {
        QWidget* window;
        const char* file;
    } guidingWindows[] = {{InstalledGuidingInfoWindow().Dialog(), "/guidinginfo.png"},
                          {InstalledGuideCameraGuidingWindow().Dialog(), "/guidecameraguiding.png"}};
    for (const auto& shown : guidingWindows) {
        if (!shown.window || !QTest::qWaitForWindowExposed(shown.window)) return 1;
        saved = shown.window->grab().save(folder + shown.file) && saved;
    }
    CloseGuidingInfo();
    CloseGuideCameraGuiding();

    // The guiding graph of a run of 150 frames: periodic error in RA,
    // slower drift in Dec, each corrected.
    guidingPreferences.focalLengthMm = 1000;
    BeginGuidingRun(GuidingRunKind::MainCamera);
    for (int n = 0; n < 150; ++n) {
        GuidedFrame f;
        f.error = {0.25 * std::sin(n * 0.21) + 0.06 * std::sin(n * 2.3), 0.12 * std::cos(n * 0.09) + 0.05 * std::sin(n * 1.7)};
        f.raDirection = f.error.ra > 0.05 ? 'w' : f.error.ra < -0.05 ? 'e' : 0;
        f.raPulseMs = f.raDirection ? static_cast<int>(std::abs(f.error.ra) * 330) : 0;
        f.decDirection = f.error.dec > 0.03 ? 'n' : f.error.dec < -0.03 ? 's' : 0;
        f.decPulseMs = f.decDirection ? static_cast<int>(std::abs(f.error.dec) * 330) : 0;
        NoteGuidedFrame(f);
    }
    OpenGuidingGraph();
    if (QWidget* graph = InstalledGuidingGraphWindow().Dialog()) {
        if (!QTest::qWaitForWindowExposed(graph)) return 1;
        saved = graph->grab().save(folder + "/guidinggraph.png") && saved;
    }
    CloseGuidingGraph();
    EndGuidingRun();

    // The guiding assistant after a 16 minute watch of a drifting star with
    // an 8 minute worm, seen along turned trained axes.
    {
        guidingPreferences.guiderArcsecPerPixel = 3;
        guidingPreferences.assistantSeconds = 960;
        AssistantInput input;
        const double a = 20 * 3.14159265358979 / 180;
        input.axes = {5 * std::cos(a), 5 * std::sin(a), -5 * std::sin(a), 5 * std::cos(a)};
        input.arcsecPerPixel = 3;
        unsigned noise = 12345;
        auto wobble = [&noise] {
            double sum = 0;
            for (int k = 0; k < 12; ++k) sum += ((noise = noise * 1664525u + 1013904223u) >> 8) / 16777216.0;
            return (sum - 6) * 0.04;
        };
        for (int n = 0; n < 560; ++n) {
            const double t = n * 1.7;
            const double ra = 2.0 * t / 60 + std::sin(2 * 3.14159265358979 * t / 480 + 0.7) + wobble();
            const double dec = -0.4 * t / 60 + wobble();
            const double x = 200 + ra * std::cos(a) - dec * std::sin(a), y = 150 + ra * std::sin(a) + dec * std::cos(a);
            input.samples.push_back({static_cast<std::int64_t>(t * 1000), x, y, false, std::floor(x * 10) / 10,
                                     std::floor(y * 10) / 10});
        }
        guidingAssistant.result = MeasureGuidingNight(input);
        guidingAssistant.hasResult = true;
        OpenGuidingAssistant();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "guidingAssistant" && w->isVisible()) {
                if (!QTest::qWaitForWindowExposed(w)) return 1;
                saved = w->grab().save(folder + "/guidingassistant.png") && saved;
            }
        CloseGuidingAssistant();
    }
    {
        guideCameraDialogState.guideFrameFresh = 1;
        guideCameraDialogState.guiderDarkTaken = 1;
        guideCameraDialogState.guiderDarkText = " 5 tenth ";
        guideCameraDialogState.cursorX = 254;
        guideCameraDialogState.cursorY = 100;
        guideCameraDialogState.cursorValue = 181;
        TGSXDialog guider(frame.get());
        guider.show();
        if (!QTest::qWaitForWindowExposed(&guider)) return 1;
        saved = guider.grab().save(folder + "/guidecamera.png") && saved;
    }

    {
        TAboutDialog about(frame.get());
        about.show();
        if (!QTest::qWaitForWindowExposed(&about)) return 1;
        saved = about.grab().save(folder + "/about.png") && saved;
        // The manual, when there is one (ORVEX_HELP_DIR names its folder).
        if (!HelpContentsPath().isEmpty()) {
            THelpWindow help(frame.get());
            help.ShowPage(HelpContentsPath());
            help.show();
            if (!QTest::qWaitForWindowExposed(&help)) return 1;
            saved = help.grab().save(folder + "/help.png") && saved;
        }
    }

    qtUi.SetMainView(nullptr);
    frame.reset();
    SetUi(nullptr);
    std::printf("%s\n", saved ? "written" : "some pictures could not be written");
    return saved ? 0 : 1;
}
