// The telescope control windows driven as a user drives them, with the
// simulated telescope behind the camera: Telescope Control opens the window
// of the drive, an arrow held and let go starts one move and stops it once,
// the rate and the direction swaps reach the wire, and the gotos show the
// telescope's answer.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "base/qt/QtControlIds.h"
#include "camera/CommandBlock.h"
#include "camera/UsbLink.h"
#include "gui/GuiSupport.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/qt/QtTelescopeDialogRegistration.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "settings/SettingsFile.h"
#include "sim/CameraDevice.h"
#include "sim/SimDevice.h"

namespace orvex::testing {
namespace {

using Texts = std::vector<std::string>;

// The simulated camera runs on a virtual clock and is installed as the program's device, and
// FindCamera must succeed before each test.
class TelescopeDialogsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        SetProgramClock(&clock);
        // The Still configuration is passed to the simulated camera.
        camera = std::make_unique<sim::CameraDevice>(clock, sim::SimConfig::Still());
        device = std::make_unique<sim::SimDevice>(*camera);
        SetProgramDevice(device.get());
        ASSERT_EQ(FindCamera(), FindResult::Ok);
    }

    void TearDown() override {
        // Both telescope windows are closed while the simulated device is still installed, before
        // it and the clock are removed.
        InstalledMoveTelescopeWindow().Close();
        InstalledControlBoxWindow().Close();
        SetProgramDevice(nullptr);
        SetProgramClock(nullptr);
        MainWindowFixture::TearDown();
    }

    // Telescope Control from the menu, with `drive` in the settings file.
    QDialog* Open(char drive) {
        // The drive letter is written to the settings file before the main window opens.
        settings.telescopeGuiding = drive;
        EXPECT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
        OpenMainWindow();
        // Clearing the record drops what opening the main window sent, so Wire() holds only what
        // the dialog sent.
        camera->record().Clear();
        action(CM_TELESCOPE_CONTROL)->trigger();
        // 'b' opens the control-box window; any other letter opens the move-telescope window.
        QDialog* shown = drive == 'b' ? static_cast<QDialog*>(InstalledControlBoxWindow().Dialog())
                                      : static_cast<QDialog*>(InstalledMoveTelescopeWindow().Dialog());
        EXPECT_NE(shown, nullptr);
        if (shown) EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        return shown;
    }

    // Presses an arrow of a scroll bar (the first or the second) and lets go.
    static void HoldArrow(QWidget* dialog, int barId, bool first, int repeats = 0) {
        auto* bar = dialog->findChild<QScrollBar*>(IdName(barId));
        ASSERT_NE(bar, nullptr) << barId;
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        // Three pixels in from the start, or four from the end, lands on an arrow button rather
        // than the trough.
        const QPoint at = horizontal ? QPoint(first ? 3 : bar->width() - 4, bar->height() / 2)
                                     : QPoint(bar->width() / 2, first ? 3 : bar->height() - 4);
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        // The repeats stand in for auto-repeat while the button is held, between one press and one
        // release.
        for (int i = 0; i < repeats; ++i) bar->triggerAction(first ? QAbstractSlider::SliderSingleStepSub
                                                                    : QAbstractSlider::SliderSingleStepAdd);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    }

    // What went out: serial texts, and "lines <bits>" for the guide port.
    Texts Wire() const {
        Texts texts;
        // Only serial writes and guide-port settings are kept, in the order they were sent.
        for (const sim::RecordedRequest& r : camera->record().entries()) {
            if (r.code() == CMD_SERIAL_WRITE) texts.push_back(r.ParameterText());
            if (r.code() == CMD_GUIDE_PORT) texts.push_back("lines " + std::to_string(r.value()));
        }
        return texts;
    }

    VirtualClock clock;
    std::unique_ptr<sim::CameraDevice> camera;
    std::unique_ptr<sim::SimDevice> device;
};

// Letting go of an arrow sends all four of these stop texts once.
const Texts STOP_ALL = {"#:Qn#", "#:Qs#", "#:Qe#", "#:Qw#"};

// `first` is taken by value, so the caller's list is left as it was.
Texts Then(Texts first, const Texts& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(TelescopeDialogsTest, Lx200WindowShowsItsControls) {
    QDialog* shown = Open('l');
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QString("ORVEX_K7 Move Telescope"));
    EXPECT_FALSE(shown->isModal());
    // Ids 120 to 123 are the rate radio buttons and 125 and 126 the focuser speeds, checked below
    // as radio buttons.
    const std::vector<std::pair<int, QString>> buttons = {
        {103, "GoTo Object"}, {104, "Mercury"}, {105, "Venus"}, {106, "Mars"}, {107, "Jupiter"},
        {108, "Saturn"}, {109, "Uranus"}, {110, "Neptune"}, {111, "Pluto"}, {116, "Go To "},
        {120, "Slew"}, {121, "Find"}, {122, "Centre"}, {123, "Guide"}, {125, "fast"}, {126, "slow"},
        {9, "Help"}, {2, "Finished"}};
    for (const auto& [id, text] : buttons) {
        auto* button = shown->findChild<QAbstractButton*>(IdName(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), text) << id;
    }
    for (int id : {101, 102, 112, 113, 114, 115, 117}) EXPECT_NE(shown->findChild<QLineEdit*>(IdName(id)), nullptr) << id;
    for (int id : {118, 119, 124}) EXPECT_NE(shown->findChild<QScrollBar*>(IdName(id)), nullptr) << id;
    EXPECT_TRUE(shown->findChild<QLineEdit*>(IdName(117))->isReadOnly());
    // The slew rate and the fast focuser at start.
    EXPECT_TRUE(shown->findChild<QRadioButton*>(IdName(120))->isChecked());
    EXPECT_TRUE(shown->findChild<QRadioButton*>(IdName(125))->isChecked());
}

TEST_F(TelescopeDialogsTest, AnArrowHeldStartsOneMoveAndLettingGoStopsItOnce) {
    QDialog* shown = Open('l');
    ASSERT_NE(shown, nullptr);
    // Three repeats still send one rate and one move; the release adds STOP_ALL once and clears
    // telescopeMoving.
    HoldArrow(shown, 118, false, 3);  // right: east, pressed with repeats
    EXPECT_EQ(Wire(), Then({"#:RS#", "#:Me#"}, STOP_ALL));
    EXPECT_EQ(telescopeDrive.telescopeMoving, 0);

    camera->record().Clear();
    HoldArrow(shown, 119, true);  // up: north
    EXPECT_EQ(Wire(), Then({"#:RS#", "#:Mn#"}, STOP_ALL));
}

TEST_F(TelescopeDialogsTest, TheChosenRateAndTheSwapsReachTheWire) {
    // With east and west swapped in the settings, the right arrow sends west.
    settings.dirEast = 'w';  // "Swap e/w direction"
    settings.dirWest = 'e';
    QDialog* shown = Open('l');
    ASSERT_NE(shown, nullptr);
    // Picking Find changes the rate sent before a move from "#:RS#" to "#:RM#".
    QTest::mouseClick(shown->findChild<QRadioButton*>(IdName(121)), Qt::LeftButton, {}, QPoint(8, 8));  // Find
    HoldArrow(shown, 118, false);  // right
    EXPECT_EQ(Wire(), Then({"#:RM#", "#:Mw#"}, STOP_ALL));
    EXPECT_TRUE(shown->findChild<QRadioButton*>(IdName(121))->isChecked());

    camera->record().Clear();
    QTest::mouseClick(shown->findChild<QRadioButton*>(IdName(126)), Qt::LeftButton, {}, QPoint(8, 8));  // slow
    // For the focuser the slow speed sends "#:FS#", the move "#:F-#", and letting go a single
    // "#:FQ#".
    HoldArrow(shown, 124, false);  // focus down: out
    EXPECT_EQ(Wire(), (Texts{"#:FS#", "#:F-#", "#:FQ#"}));
}

TEST_F(TelescopeDialogsTest, GotoObjectShowsTheTelescopesDescription) {
    QDialog* shown = Open('l');
    ASSERT_NE(shown, nullptr);
    QTest::keyClicks(shown->findChild<QLineEdit*>(IdName(101)), "31");
    QTest::keyClicks(shown->findChild<QLineEdit*>(IdName(102)), "224");
    QTest::mouseClick(shown->findChild<QPushButton*>(IdName(103)), Qt::LeftButton);
    // Object number 31 goes out padded to four digits, and the 224 typed in field 102 does not
    // appear in the texts sent.
    EXPECT_EQ(Wire(), (Texts{"#:LM 0031#", "#:LI#", "#:MS#"}));
    // Field 117 shows the simulated telescope's answer to "#:LI#".
    EXPECT_EQ(shown->findChild<QLineEdit*>(IdName(117))->text(), QString("M31 EX GAL MAG 3.5 SZ178.0'"));
}

TEST_F(TelescopeDialogsTest, TypedCoordinatesJustSouthOfTheEquatorKeepTheirSign) {
    QDialog* shown = Open('l');
    ASSERT_NE(shown, nullptr);
    // "-0" degrees must keep its minus, since as a whole number -0 equals 0 and would lose the
    // sign.
    for (const auto& [id, text] : {std::pair{112, "5"}, std::pair{113, "35"}, std::pair{114, "-0"}, std::pair{115, "30"}})
        QTest::keyClicks(shown->findChild<QLineEdit*>(IdName(id)), text);
    QTest::mouseClick(shown->findChild<QPushButton*>(IdName(116)), Qt::LeftButton);
    EXPECT_EQ(Wire(), (Texts{"#:Sr 05:35.0#", "#:Sd -00*30#", "#:LI#", "#:MS#"}));
}

TEST_F(TelescopeDialogsTest, ControlBoxArrowsHoldTheirLineUntilLetGo) {
    QDialog* shown = Open('b');
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QString("Move Telescope"));
    struct Case {
        int bar;
        bool first;
        const char* line;
    };
    // Each arrow drives one guide-port value: bar 101 gives 1 and 8, bar 102 gives 4 and 2.
    for (const Case& c : {Case{101, true, "lines 1"}, Case{101, false, "lines 8"}, Case{102, true, "lines 4"},
                          Case{102, false, "lines 2"}}) {
        camera->record().Clear();
        HoldArrow(shown, c.bar, c.first, 2);
        // Two repeats add nothing; only the press sets the line and only the release clears it to
        // 0.
        EXPECT_EQ(Wire(), (Texts{c.line, "lines 0"})) << c.bar << " " << c.first;
    }
    QTest::mouseClick(shown->findChild<QPushButton*>(IdName(2)), Qt::LeftButton);
    QApplication::processEvents();
    // Finished (id 2) closes the window, and the registry no longer holds a dialog.
    EXPECT_EQ(InstalledControlBoxWindow().Dialog(), nullptr);
}

}  // namespace
}  // namespace orvex::testing
