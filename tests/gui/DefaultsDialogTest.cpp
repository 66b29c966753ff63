// The Set Program Defaults dialog (command 121): its controls, which clicks
// take the typed numbers over, the limits on numbers and filter details,
// Cancel versus Save Changes, and what the main window shows afterwards.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gui/GuiSupport.h"
#include "platform/AtomicFile.h"
#include "settings/FilterWheelPort.h"
#include "settings/SettingsFile.h"
#include "settings/qt/DefaultsDialog.h"

namespace orvex::testing {
namespace {

class DefaultsDialogTest : public MainWindowFixture {
protected:
    void TearDown() override {
        // Turns the injected write failures off again (the value -1 that the last test also uses
        // after its failed save), before the base fixture tears down, so a test that stopped
        // midway cannot leave failing saves behind for the next test.
        AtomicFile::FailWritesAfterForTests(-1);
        MainWindowFixture::TearDown();
    }

    // A dialog on screen, as the user meets it.
    std::unique_ptr<TINIDialog> ShowDialog() {
        // With no parent the dialog is a top-level window, and the returned unique_ptr owns it, so
        // it closes when the test drops it.
        auto dialog = std::make_unique<TINIDialog>(nullptr);
        dialog->show();
        // Clicks are sent at widget coordinates, so the dialog must really be on screen first.
        // This is EXPECT rather than ASSERT because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static QAbstractButton* Button(QWidget* dialog, int id) {
        // Controls are found by object names made from "id" and the control number, for example
        // 17134 gives "id17134". A missing control is reported here, and the caller's later use of
        // the null pointer still stops the test.
        auto* button = dialog->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(button, nullptr) << id;
        return button;
    }
    static QLineEdit* Edit(QWidget* dialog, int id) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(edit, nullptr) << id;
        return edit;
    }
    // Clicks near the left end, on the box or circle of a check or radio
    // button (a button may be wider than its text).
    static void Click(QWidget* dialog, int id) {
        QAbstractButton* button = Button(dialog, id);
        // mouseClick sends a real press and release, so the button toggles and emits its click
        // signals as it would for the user, unlike calling setChecked.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static void Type(QWidget* dialog, int id, const QString& text) {
        QLineEdit* edit = Edit(dialog, id);
        // Clearing first makes the typed text replace the old value. keyClicks then sends key
        // events, so the edit's change signals fire as they would when the user types.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Runs `act` on the modal dialog once the command has it up.
    static void WhenDialogOpens(std::function<void(TINIDialog*)> act) {
        // The command runs the dialog modally in its own event loop, so trigger() does not return
        // until the dialog closes. This timer, started beforehand, fires inside that loop every 10
        // ms until the dialog appears, then stops and frees itself.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            // Until exec shows the dialog, activeModalWidget is null. qobject_cast also yields
            // null for other modal widgets such as message boxes, so polling goes on until the
            // dialog itself is up.
            if (auto* dialog = qobject_cast<TINIDialog*>(QApplication::activeModalWidget())) {
                // The timer stops before act runs because act may open message boxes with nested
                // event loops, and a timer still running could call act a second time.
                poll->stop();
                poll->deleteLater();
                act(dialog);
            }
        });
        poll->start(10);
    }

    // Runs Set Program Defaults from the main window's menu item, with
    // `act` working the dialog.
    void RunCommand(std::function<void(TINIDialog*)> act) {
        ASSERT_TRUE(action(CM_PROGRAM_DEFAULTS)->isEnabled());  // else no dialog would come
        // The poller must be set up before trigger(), because trigger() blocks until the dialog is
        // closed.
        WhenDialogOpens(std::move(act));
        action(CM_PROGRAM_DEFAULTS)->trigger();
    }

    // What the settings file holds now, read into the record.
    SettingsRecord FileRecord() {
        // ReadSettings loads into the shared settings record, so the in-memory record is copied
        // aside and put back afterwards. The caller gets the file's values while the state the
        // dialog left behind stays as it was.
        const SettingsRecord inMemory = settings;
        EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
        const SettingsRecord onDisk = settings;
        settings = inMemory;
        return onDisk;
    }

    // Collects, in toolbar order, the object names of the widgets whose actions are visible.
    // Actions with no widget, where widgetForAction returns null, are skipped.
    QStringList ShownToolBar() {
        QStringList shown;
        for (QAction* entry : frame->ToolBar()->actions())
            if (QWidget* widget = frame->ToolBar()->widgetForAction(entry); entry->isVisible() && widget)
                shown << widget->objectName();
        return shown;
    }
};

// Checks the title and modality, every button by number with its text and visibility, every edit,
// and the port label. It then checks label texts and group box titles found anywhere in the
// dialog, matched by text alone.
TEST_F(DefaultsDialogTest, ShowsEveryControlWithItsText) {
    auto dialog = ShowDialog();
    EXPECT_EQ(dialog->windowTitle(), QString("Set Program Defaults"));
    EXPECT_TRUE(dialog->isModal());
    const std::vector<std::pair<int, QString>> buttons = {
        {17131, "7 Pixels"}, {17132, "8 Pixels"}, {17133, "9 Pixels"}, {17134, "11 Pixels"}, {17135, "13 Pixels"},
        {17136, "15 Pixels"}, {17128, "None"}, {17129, "Meade LX200 (Tm)"}, {17130, "Via Control Box"},
        {17124, "Set slew values"}, {17176, "1 Sec"}, {17177, "2 Sec"}, {17178, "4 Sec"}, {17179, "8 Sec"},
        {17180, "1 Sec"}, {17181, "2 Sec"}, {17182, "4 Sec"}, {17183, "8 Sec"},
        {17127, "Ignore drift < 1 pixel"}, {17145, "direction changes"}, {17160, "Com 1"}, {17161, "Com 2"},
        {17157, "Filter Wheel"}, {17123, "1 sec delay when focussing"}, {17116, "during Download"},
        {17148, "Control Box long-delay"}, {17143, "Beep after Exposure ends"}, {17110, "Debug Mode"},
        {17138, "Swap n/s direction"}, {17139, "Swap e/w direction"}, {17118, "Lt Gray"}, {17119, "Red"},
        {17120, "Gray"}, {17144, "Unsigned Integer Format"}, {17111, "Start time to .01 sec"},
        {17112, "Mid exposure to second"}, {17146, "Set Directory"}, {17171, "Set Filter Details"},
        {17194, "Ignore Camera VID/PID"}, {1, "Save Changes"}, {2, "Cancel"},
    };
    for (const auto& [id, text] : buttons) {
        QAbstractButton* button = Button(dialog.get(), id);
        // The loop stops on a missing button because the next line would dereference it.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), text) << id;
        EXPECT_TRUE(button->isVisible()) << id;
    }
    for (int id : {17121, 17122, 17125, 17126, 17117, 17137, 17149, 17150, 17151, 17152, 17153, 17154, 17147, 17170,
                   17162, 17163, 17164, 17165, 17166, 17167, 17168, 17169})
        EXPECT_NE(Edit(dialog.get(), id), nullptr);
    // 17158 is a label rather than an edit. It shows the filter wheel's port, which another test
    // checks.
    ASSERT_NE(dialog->findChild<QLabel*>("id17158"), nullptr);

    QStringList labels;
    for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
    QStringList titles;
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) titles << group->title();
    for (const char* text : {"RA pixels per sec", "Dec pixels per sec", "RA Backlash", "Dec Backlash",
                             "Hysteresis in RA (0-10)", "Hysteresis in Dec (0-20)", "Main Camera", "AutoGuider",
                             "Dir Name", "No of Filters (Max 8)", "Filter 1", "Filter 8"})
        EXPECT_TRUE(labels.contains(text)) << text;
    // Titles must match exactly, including the runs of spaces in the training-time header.
    for (const char* text : {"Radius of Guide Star Mask", "Telescope Guiding",
                             "Default      Guide    Training      Time",
                             "70 ms delay between", "Com Port For Telescope", "Disable Interrupts",
                             "Telescope Drive Direction", "Window Background", "FITs defaults",
                             "AutoSave Exposure Timing", "Auto-Save Directory", "Filter Wheel Text",
                             "Camera PID/VID Selection"})
        EXPECT_TRUE(titles.contains(text)) << text;
}

TEST_F(DefaultsDialogTest, RadioGroupsShowTheirValueOrTheirFallback) {
    struct Case {
        const char* what;
        std::function<void()> set;
        int checkedId;  // 0: no button of the group checked
        std::vector<int> group;
    };
    const std::vector<int> mask = {17131, 17132, 17133, 17134, 17135, 17136};
    const std::vector<int> guiding = {17128, 17129, 17130};
    const std::vector<int> training = {17176, 17177, 17178, 17179};
    const std::vector<int> com = {17160, 17161};
    const std::vector<int> background = {17118, 17119, 17120};
    // Values that have no button of their own fall to a fixed button. Radius 10 shows "15 Pixels",
    // training time 3 shows "8 Sec", Com 5 shows "Com 2", and an unknown colour letter shows
    // "Gray". An unknown drive letter leaves all three guiding buttons unchecked.
    const std::vector<Case> cases = {
        {"radius 11", [] { settings.guideStarMaskRadius = 11; }, 17134, mask},
        {"radius 10", [] { settings.guideStarMaskRadius = 10; }, 17136, mask},
        {"LX200", [] { settings.telescopeGuiding = 'l'; }, 17129, guiding},
        {"unknown drive", [] { settings.telescopeGuiding = 'x'; }, 0, guiding},
        {"training 4", [] { settings.mainCameraTrainingTime = 4; }, 17178, training},
        {"training 3", [] { settings.mainCameraTrainingTime = 3; }, 17179, training},
        {"Com 1", [] { settings.comPortForTelescope = '1'; }, 17160, com},
        {"Com 5", [] { settings.comPortForTelescope = '5'; }, 17161, com},
        {"red", [] { settings.windowBackground = 'r'; }, 17119, background},
        {"unknown colour", [] { settings.windowBackground = 'x'; }, 17120, background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults so that the previous case's field cannot carry over.
        ResetSettings();
        c.set();
        auto dialog = ShowDialog();
        // Exactly the expected button is checked. With checkedId 0, no button in the group may be
        // checked.
        for (int id : c.group) EXPECT_EQ(Button(dialog.get(), id)->isChecked(), id == c.checkedId) << id;
    }
}

// A number typed into an edit reaches the record only through a control
// that reads the numbers; any other click shows the record's value again.
TEST_F(DefaultsDialogTest, OnlySomeControlsTakeTheTypedNumbersOver) {
    // Each button in this list copies every edit's text into the record when clicked. Each one in
    // the next list leaves the record alone and rewrites the edits from it. For example, "1 Sec"
    // of the main camera's training row reads the edits, while "8 Sec" does not.
    const std::vector<int> reading = {17131, 17128, 17129, 17130, 17124, 17176, 17127, 17145, 17160, 17161, 17123,
                                      17116, 17138, 17139, 17118, 17119, 17120, 17144, 17146, 17171};
    const std::vector<int> leaving = {17179, 17180, 17183, 17157, 17148, 17143, 17110, 17111, 17112, 17194, 2};
    for (bool reads : {true, false}) {
        for (int id : reads ? reading : leaving) {
            SCOPED_TRACE(id);
            ResetSettings();
            auto dialog = ShowDialog();
            // One main-camera edit and one AutoGuider edit are used, and the negative value shows
            // that signs are accepted.
            Type(dialog.get(), 17125, "5");   // RA Backlash
            Type(dialog.get(), 17150, "-3");  // AutoGuider Dec pixels per sec
            Click(dialog.get(), id);
            // When the numbers are not read, the values are the ones ResetSettings gives: RA
            // Backlash 0 and AutoGuider Dec pixels per sec 6.
            EXPECT_EQ(settings.raBacklash, reads ? 5 : 0);
            EXPECT_EQ(settings.guiderDecPixelsPerSec, reads ? -3 : 6);
            // Cancel (2) closes the dialog, so the edit's text is only checked for the other
            // buttons.
            if (id != 2) {
                EXPECT_EQ(Edit(dialog.get(), 17125)->text(), reads ? QString("5") : QString("0"));
            }
        }
    }
}

TEST_F(DefaultsDialogTest, SetSlewValuesLimitsHysteresisAndRefusesBadNumbers) {
    struct Case {
        int id;
        QString typed;
        std::int32_t SettingsRecord::*field;
        std::int32_t stored;
        bool message;
    };
    // Hysteresis above 20 is quietly cut to 20. Main-camera backlash above 20 is refused with a
    // message and keeps 0, while AutoGuider backlash takes 30 but refuses 31. Text outside
    // -32768..32767, non-numbers and empty text are refused, keeping 2.
    const std::vector<Case> cases = {
        {17137, "25", &SettingsRecord::hysteresisDec, 20, false},       // "Hysteresis in Dec (0-20)"
        {17117, "25", &SettingsRecord::hysteresisRa, 20, false},        // the RA label says 0-10; the limit is 20
        {17153, "99", &SettingsRecord::guiderHysteresisRa, 20, false},
        {17154, "20", &SettingsRecord::guiderHysteresisDec, 20, false},
        {17117, "15", &SettingsRecord::hysteresisRa, 15, false},
        {17121, "-7", &SettingsRecord::raPixelsPerSec, -7, false},
        {17126, "25", &SettingsRecord::decBacklash, 0, true},           // the file refuses backlash above 20
        {17152, "30", &SettingsRecord::guiderDecBacklash, 30, false},
        {17151, "31", &SettingsRecord::guiderRaBacklash, 0, true},
        {17122, "40000", &SettingsRecord::decPixelsPerSec, 2, true},    // beyond a 16-bit word
        {17121, "abc", &SettingsRecord::raPixelsPerSec, 2, true},
        {17121, "", &SettingsRecord::raPixelsPerSec, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " in " + std::to_string(c.id));
        ResetSettings();
        AnsweredBoxes().clear();
        auto dialog = ShowDialog();
        Type(dialog.get(), c.id, c.typed);
        Click(dialog.get(), 17124);
        EXPECT_EQ(settings.*c.field, c.stored);
        // Whether the value was cut or refused, the edit is rewritten to show what the record now
        // holds.
        EXPECT_EQ(Edit(dialog.get(), c.id)->text(), QString::number(c.stored));
        // Each refusal raises exactly one message box, and a value that was cut raises none.
        EXPECT_EQ(AnsweredBoxes().size(), c.message ? 1u : 0u);
    }
    // The list is cleared at the start of every case, so only the last case's message is left: the
    // empty RA entry, naming the field, its range and the value 2 that it keeps.
    EXPECT_EQ(AnsweredBoxes(), std::vector<std::string>{"RA pixels per sec (Main Camera) must be a whole number "
                                                        "from -32768 to 32767.\nIt stays at 2."});
    AnsweredBoxes().clear();
}

TEST_F(DefaultsDialogTest, SetFilterDetailsTakesCountAndNames) {
    struct Case {
        QString count;
        std::int32_t stored;
    };
    // A count from 1 to 8 is stored. Anything else (9, 0, -2, or a non-number) leaves the default
    // 7 without this test expecting any message.
    for (const Case& c : std::vector<Case>{{"9", 7}, {"3", 3}, {"8", 8}, {"1", 1}, {"0", 7}, {"-2", 7}, {"x", 7}}) {
        SCOPED_TRACE(c.count.toStdString());
        ResetSettings();
        auto dialog = ShowDialog();
        Type(dialog.get(), 17170, c.count);
        // Each filter edit gets its own name, F11 to F18.
        for (int i = 0; i < 8; ++i) Type(dialog.get(), 17162 + i, QStringLiteral("F%1").arg(i + 11));
        Click(dialog.get(), 17171);
        EXPECT_EQ(settings.noOfFilters, c.stored);
        // All eight names are taken, even when the count is only 3 or 1.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(settings.filterNames[i], "F" + std::to_string(i + 11));  // all eight
        EXPECT_EQ(Edit(dialog.get(), 17170)->text(), QString::number(c.stored));
    }

    ResetSettings();
    auto dialog = ShowDialog();
    // Names are stored cut to their first eight characters, so "HydrogenAlpha1" becomes
    // "Hydrogen".
    Type(dialog.get(), 17164, "HydrogenAlpha1");  // 14 characters
    // setText is used here because keyClicks cannot type these characters. "Ö" is kept as the byte
    // 0xD6, while the CJK character is stored as '?'.
    Edit(dialog.get(), 17165)->setText(QString::fromUtf8("\u00d6-\u4e2d"));  // one character 8-bit text cannot hold
    Click(dialog.get(), 17171);
    EXPECT_EQ(settings.filterNames[2], "Hydrogen");
    EXPECT_EQ(settings.filterNames[3], "\xD6-?");
    // A filter whose edit was not touched keeps its default name.
    EXPECT_EQ(settings.filterNames[0], "Blank");

    // Typed names are taken over by "Set Filter Details" only.
    Type(dialog.get(), 17162, "Lum");
    // Set slew values reads the numbers but not the names, and it resets the name edit from the
    // record.
    Click(dialog.get(), 17124);
    EXPECT_EQ(settings.filterNames[0], "Blank");
    EXPECT_EQ(Edit(dialog.get(), 17162)->text(), QString("Blank"));
}

TEST_F(DefaultsDialogTest, FilterWheelPortIsTheOneTheTelescopeDoesNotUse) {
    auto dialog = ShowDialog();
    auto* port = dialog->findChild<QLabel*>("id17158");
    // With the filter wheel off, the port label is empty.
    EXPECT_EQ(port->text(), QString(""));  // no filter wheel
    Click(dialog.get(), 17157);
    EXPECT_TRUE(settings.filterWheel);
    // The label names the com port that the telescope does not use. The telescope defaults to Com
    // 1, so the label reads Com2.
    EXPECT_EQ(port->text(), QString("on Com2"));
    Click(dialog.get(), 17161);  // "Com 2"
    EXPECT_EQ(settings.comPortForTelescope, '2');
    // Changing the telescope port leaves the filter wheel checked and moves only its port.
    EXPECT_TRUE(Button(dialog.get(), 17157)->isChecked());
    EXPECT_EQ(port->text(), QString("on Com1"));
    // FilterWheelSerialPort counts from zero: telescope on '2' gives 0, which is Com1.
    EXPECT_EQ(FilterWheelSerialPort(settings.comPortForTelescope), 0);  // filter wheel commands go to Com1
    Click(dialog.get(), 17160);
    EXPECT_EQ(port->text(), QString("on Com2"));
    EXPECT_EQ(FilterWheelSerialPort(settings.comPortForTelescope), 1);
    // A second click on the check box turns the wheel off again and empties the label.
    Click(dialog.get(), 17157);
    EXPECT_FALSE(settings.filterWheel);
    EXPECT_EQ(port->text(), QString(""));
}

// The four drive direction letters in the order north, south, east, west.
std::string Directions() { return {settings.dirNorth, settings.dirSouth, settings.dirEast, settings.dirWest}; }

// Each check box flips its own flag and its own check mark. The flags are independent, so the
// order in which they are clicked does not matter.
TEST_F(DefaultsDialogTest, ChecksToggleTheirFlagsAndSwapsExchangeLetters) {
    auto dialog = ShowDialog();
    const std::vector<std::pair<int, bool SettingsRecord::*>> checks = {
        {17127, &SettingsRecord::ignoreDrift},          {17145, &SettingsRecord::directionChangeDelay},
        {17123, &SettingsRecord::delayWhenFocussing},   {17116, &SettingsRecord::disableInterrupts},
        {17148, &SettingsRecord::controlBoxLongDelay},  {17143, &SettingsRecord::beepAfterExposure},
        {17110, &SettingsRecord::debugMode},            {17144, &SettingsRecord::unsignedIntegerFormat},
        {17194, &SettingsRecord::ignoreCameraVidPid},
    };
    for (const auto& [id, flag] : checks) {
        SCOPED_TRACE(id);
        const bool before = settings.*flag;
        EXPECT_EQ(Button(dialog.get(), id)->isChecked(), before);
        Click(dialog.get(), id);
        EXPECT_EQ(settings.*flag, !before);
        EXPECT_EQ(Button(dialog.get(), id)->isChecked(), !before);
    }

    // "Swap n/s direction" exchanges the north and south letters, turning "nswe" into "snew". The
    // e/w swap then acts only on east and west, and a second n/s click puts north and south back.
    Click(dialog.get(), 17138);
    EXPECT_EQ(Directions(), "snew");
    EXPECT_TRUE(Button(dialog.get(), 17138)->isChecked());
    Click(dialog.get(), 17139);
    EXPECT_EQ(Directions(), "snwe");
    Click(dialog.get(), 17138);
    EXPECT_EQ(Directions(), "nswe");
    EXPECT_FALSE(Button(dialog.get(), 17138)->isChecked());
    EXPECT_TRUE(Button(dialog.get(), 17139)->isChecked());

    // Choosing "Mid exposure to second" clears autoSaveStartTime, the flag that the "Start time to
    // .01 sec" choice sets.
    Click(dialog.get(), 17112);
    EXPECT_FALSE(settings.autoSaveStartTime);
    // 17180 to 17183 form the AutoGuider's training row, so 17182, "4 Sec", sets the guider's time
    // to 4.
    Click(dialog.get(), 17182);
    EXPECT_EQ(settings.guiderTrainingTime, 4);
}

TEST_F(DefaultsDialogTest, SetDirectoryTakesTheNameOverOrSaysWhyNot) {
    auto dialog = ShowDialog();
    Type(dialog.get(), 17147, "c:\\Saves");
    Click(dialog.get(), 17146);
    // The typed name and the directory in use are held separately. Both take the name, and MapPath
    // shows where the directory was created.
    EXPECT_EQ(settings.autoSaveDirName, "c:\\Saves");
    EXPECT_EQ(settings.autoSaveDirectory, "c:\\Saves");
    EXPECT_TRUE(std::filesystem::is_directory(MapPath("c:\\Saves")));

    Type(dialog.get(), 17147, "d:\\IMAGES");
    Click(dialog.get(), 17146);
    // A drive that is not available is refused: the old name stays, the edit shows it again, and
    // one message explains why.
    EXPECT_EQ(settings.autoSaveDirName, "c:\\Saves");
    EXPECT_EQ(Edit(dialog.get(), 17147)->text(), QString("c:\\Saves"));
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0].substr(0, 31), "Drive d: is not available here.");
    AnsweredBoxes().clear();

    Edit(dialog.get(), 17147)->clear();
    Click(dialog.get(), 17146);
    // An empty name is stored as empty, while the directory in use falls back to c:\AUTOSAVE.
    EXPECT_EQ(settings.autoSaveDirName, "");
    EXPECT_EQ(settings.autoSaveDirectory, "c:\\AUTOSAVE");
}

TEST_F(DefaultsDialogTest, CancelKeepsTheChangeInMemoryButNotInTheFile) {
    OpenMainWindow();
    // Cancel closes the dialog without saving, but the click already put 11 into the in-memory
    // record, while the file still holds 8.
    RunCommand([](TINIDialog* dialog) {
        Click(dialog, 17134);  // "11 Pixels"
        Click(dialog, 2);
    });
    EXPECT_EQ(settings.guideStarMaskRadius, 11);
    EXPECT_EQ(FileRecord().guideStarMaskRadius, 8);

    RunCommand([](TINIDialog* dialog) {
        // Opening the command again reloads the file, so the dialog shows 8 and not the 11 left in
        // memory.
        EXPECT_TRUE(Button(dialog, 17132)->isChecked());  // the file was read again: 8
        Click(dialog, 17135);                              // "13 Pixels"
        // Save Changes writes the in-memory record to the file, so both now hold 13.
        Click(dialog, 1);
    });
    EXPECT_EQ(settings.guideStarMaskRadius, 13);
    EXPECT_EQ(FileRecord().guideStarMaskRadius, 13);
}

TEST_F(DefaultsDialogTest, TelescopeButtonFollowsTheDriveChosen) {
    OpenMainWindow();
    const QStringList without = ShownToolBar();
    // The toolbar widget id24 is absent while no drive is chosen.
    ASSERT_FALSE(without.contains("id24"));
    RunCommand([](TINIDialog* dialog) {
        Click(dialog, 17129);  // "Meade LX200 (Tm)"
        Click(dialog, 1);
    });
    EXPECT_EQ(settings.telescopeGuiding, 'l');
    // Choosing a drive makes id24 visible, and the other toolbar entries stay as they were.
    EXPECT_EQ(ShownToolBar(), without + QStringList{"id24"});

    RunCommand([](TINIDialog* dialog) {
        Click(dialog, 17130);  // "Via Control Box": still there, once
        Click(dialog, 1);
    });
    // Switching from one drive to another keeps a single id24, not a second copy.
    EXPECT_EQ(ShownToolBar(), without + QStringList{"id24"});

    RunCommand([](TINIDialog* dialog) {
        Click(dialog, 17128);  // "None", then Cancel: the change stands in memory
        Click(dialog, 2);
    });
    EXPECT_EQ(settings.telescopeGuiding, 'n');
    // The toolbar follows the record in memory, so after Cancel the choice of None hides id24
    // again.
    EXPECT_EQ(ShownToolBar(), without);
}

TEST_F(DefaultsDialogTest, BackgroundColourReachesTheMainWindow) {
    OpenMainWindow();
    // Light grey (192, 192, 192) is the starting background.
    ASSERT_EQ(client().BackgroundColour(), QColor(192, 192, 192));
    const struct {
        int id;
        char letter;
        QColor colour;
    } cases[] = {
        {17119, 'r', QColor(120, 40, 40)}, {17120, 'g', QColor(90, 90, 90)}, {17118, 'l', QColor(192, 192, 192)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        RunCommand([&c](TINIDialog* dialog) {
            Click(dialog, c.id);
            Click(dialog, 1);
        });
        EXPECT_EQ(settings.windowBackground, c.letter);
        // The command's repaint has already taken the new brush.
        EXPECT_EQ(client().BackgroundColour(), c.colour);
        // No background change is left pending once the command returns.
        EXPECT_FALSE(display.backgroundChanged);
        // The painted client area itself shows the colour, checked at pixel (5, 5).
        EXPECT_EQ(ClientPicture().pixelColor(5, 5), c.colour);
    }

    // Red kept in memory only; the next Set Program Defaults reads the file
    // again, and the window follows it back to light grey.
    RunCommand([](TINIDialog* dialog) {
        Click(dialog, 17119);
        Click(dialog, 2);
    });
    // The cancelled red stays in memory and on the window.
    EXPECT_EQ(client().BackgroundColour(), QColor(120, 40, 40));
    // This run only opens and cancels. Opening reloads the file, which still holds 'l'.
    RunCommand([](TINIDialog* dialog) { Click(dialog, 2); });
    EXPECT_EQ(settings.windowBackground, 'l');
    EXPECT_EQ(client().BackgroundColour(), QColor(192, 192, 192));
}

TEST_F(DefaultsDialogTest, UnreadableFileIsRewrittenAndAFailedSaveIsReported) {
    OpenMainWindow();
    std::filesystem::create_directories(MapPath(SETTINGS_FOLDER));
    // A two-byte file is too short to hold even the first fields, so loading fails.
    std::ofstream(MapPath(SETTINGS_FILE), std::ios::binary | std::ios::trunc) << "ab";  // ends inside the first fields
    RunCommand([](TINIDialog* dialog) { Click(dialog, 2); });
    EXPECT_EQ(AnsweredBoxes(), std::vector<std::string>{"Unable to load INI file, please delete and try again"});
    // After the load fails, the file is rewritten whole; 1379 bytes is the size this test expects
    // of a full settings file.
    EXPECT_EQ(std::filesystem::file_size(MapPath(SETTINGS_FILE)), 1379u);
    AnsweredBoxes().clear();

    RunCommand([](TINIDialog* dialog) {
        Click(dialog, 17133);  // "9 Pixels"
        // Write failures are injected only after the dialog is up and just before Save Changes, so
        // this save is the write that fails.
        AtomicFile::FailWritesAfterForTests(100);
        Click(dialog, 1);
    });
    EXPECT_EQ(AnsweredBoxes(), std::vector<std::string>{"Unable to save INI file, please check disk space"});
    AnsweredBoxes().clear();
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_EQ(settings.guideStarMaskRadius, 9);
    // The failed save left the earlier file untouched, while memory keeps the new 9.
    EXPECT_EQ(FileRecord().guideStarMaskRadius, 8);  // the earlier file stands
}

}  // namespace
}  // namespace orvex::testing
