// Pictures of the camera control dialog, with a focus frame shown in its
// Focus Window, of the focus pause dialog and of the telescope control
// windows, for a person to look at:
//   orvex_dialog_screenshots <folder>
// writes cameradialog.png, focuspause.png, movetelescope.png and
// controlbox.png there. It runs on Qt's
// offscreen platform unless another is asked for, with drive c: in a
// temporary folder, so it leaves no files of the program behind.
//   orvex_dialog_screenshots --where id116 id1
// prints where those controls of the camera dialog lie (centres, client
// pixels), for the end-to-end script that clicks them.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/qt/HalvexFrameWindow.h"
#include "app/qt/QtHalvexApp.h"
#include "app/qt/QtUi.h"
#include "camera/ReadoutState.h"
#include "files/FileCommands.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/qt/ControlBoxDialog.h"
#include "guiding/qt/MoveTelescopeDialog.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Paths.h"
#include "sequencer/CameraDialogSettings.h"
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

}  // namespace

// Prints where the camera dialog's controls `ids` lie, as "id<n> x y" of
// their centres in the dialog's client pixels, for scripts that click them
// on a real display.
int PrintControlCentres(int count, char** ids) {
    QtUi qtUi;
    SetUi(&qtUi);
    auto frame = InitMainWindow(qtUi);
    int result = 0;
    {
        TSXDialog dialog(frame.get());
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
        for (int i = 0; i < count; ++i) {
            const QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(ids[i]));
            if (!control) {
                std::fprintf(stderr, "no control %s\n", ids[i]);
                result = 1;
                continue;
            }
            const QPoint centre = control->mapTo(&dialog, control->rect().center());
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
    guidingState.starPicked = 1;
    readout.selfGuideUnit = 'q';  // the longest unit word
    readout.selfGuideValue = 500;
    cameraDialog.guideFramesNeeded = 12;
    if (!WriteFocusFrame()) return 1;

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

    qtUi.SetMainView(nullptr);
    frame.reset();
    SetUi(nullptr);
    std::printf("%s\n", saved ? "written" : "some pictures could not be written");
    return saved ? 0 : 1;
}
