// The enablers of the main window's commands: enabled, checked and shown
// from the program's state, and where the telescope button stands.

#include "app/CommandState.h"

#include <functional>
#include <string>
#include <vector>

#include "base/Commands.h"
#include "base/PointerModes.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Clears the registered command handlers before the base teardown, so a handler registered by one
// case never enables a command in the next test.
class CommandStateTest : public ProgramFixture {
protected:
    void TearDown() override {
        ClearCommandHandlers();
        ProgramFixture::TearDown();
    }
};

TEST_F(CommandStateTest, StatesFollowHandlersPictureAndProgramState) {
    // One row per case: the command, whether a handler is registered for it, a lambda that changes
    // program state, whether a picture is loaded, and the enabled, checked and shown triple
    // expected back.
    struct Case {
        const char* what;
        int id;
        bool handler;
        std::function<void()> set;
        bool hasPicture;
        CommandState state;  // enabled, checked, shown
    };
    auto nothing = [] {};
    // Without a handler a command is greyed even with a drive. Copy needs a picture. Undo stays
    // greyed once MainImageReplaced follows SaveUndo. The reset settings have no drive, so guiding
    // is greyed. The two display-stretch items are never checked; instead the one matching the
    // current state is hidden (displayStretch 0 hides "don't use", 1 hides "use").
    const std::vector<Case> cases = {
        {"no handler: greyed", CM_CAMERA_INTERFACE, false, nothing, true, {false, false, true}},
        {"a plain command", CM_MIRROR, true, nothing, false, {true, false, true}},
        {"Copy without a picture", CM_COPY, true, nothing, false, {false, false, true}},
        {"Copy with one", CM_COPY, true, nothing, true, {true, false, true}},
        {"Undo of the picture shown", CM_UNDO, true, [] { SaveUndo(); }, false, {true, false, true}},
        {"Undo of an earlier picture", CM_UNDO, true, [] { SaveUndo(); MainImageReplaced(); }, true,
         {false, false, true}},
        {"guiding without a drive", CM_START_AUTO_GUIDING, true, nothing, true, {false, false, true}},
        {"training with LX200", CM_TRAIN_AUTO_GUIDING, true, [] { settings.telescopeGuiding = 'l'; }, false,
         {true, false, true}},
        {"telescope via control box", CM_TELESCOPE_CONTROL, true, [] { settings.telescopeGuiding = 'b'; }, false,
         {true, false, true}},
        {"telescope, drive but no handler", CM_TELESCOPE_CONTROL, false, [] { settings.telescopeGuiding = 'l'; },
         false, {false, false, true}},
        {"fit to window off", CM_FIT_TO_WINDOW, true, nothing, false, {true, false, true}},
        {"fit to window on", CM_FIT_TO_WINDOW, true, [] { display.fitToWindow = 1; }, false, {true, true, true}},
        {"Vyra7 geometry", CM_VYRA7_GEOMETRY, true, [] { display.vyra7Geometry = 1; }, false, {true, true, true}},
        {"pick guide star", CM_PICK_GUIDE_STAR, true, [] { pointer.pickGuideStarMode = 1; }, false,
         {true, true, true}},
        {"false colour", CM_FALSE_COLOUR, true, [] { display.falseColour = 1; }, false, {true, true, true}},
        {"auto contrast", CM_AUTO_CONTRAST, true, [] { display.autoContrast = 1; }, false, {true, true, true}},
        {"use display stretch, off", CM_USE_DISPLAY_STRETCH, true, nothing, false, {true, false, true}},
        {"don't use it, off", CM_NO_DISPLAY_STRETCH, true, nothing, false, {true, false, false}},
        {"use display stretch, on", CM_USE_DISPLAY_STRETCH, true, [] { display.displayStretch = 1; }, false,
         {true, false, false}},
        {"don't use it, on", CM_NO_DISPLAY_STRETCH, true, [] { display.displayStretch = 1; }, false,
         {true, false, true}},
    };
    // Every case starts from reset settings, display state and pointer modes with no handlers, so
    // only its own lambda and handler differ. The handler is an empty lambda because only its
    // presence counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSettings();
        ResetDisplayState();
        ResetPointerModes();
        ClearCommandHandlers();
        if (c.handler) RegisterCommand(c.id, [] {});
        c.set();
        // Compares all three flags at once, so a wrong shown flag fails as surely as a wrong
        // enabled one.
        EXPECT_EQ(CommandStateOf(c.id, c.hasPicture), c.state);
    }
}

// CM_USE_DISPLAY_STRETCH sits in the unchecked list because that pair is switched by hiding one
// item, not by a check mark.
TEST_F(CommandStateTest, OnlyTheFiveViewAndModeItemsCarryACheckMark) {
    for (int id : {CM_FIT_TO_WINDOW, CM_VYRA7_GEOMETRY, CM_PICK_GUIDE_STAR, CM_FALSE_COLOUR, CM_AUTO_CONTRAST})
        EXPECT_TRUE(HasCheckMark(id)) << id;
    for (int id : {CM_MIRROR, CM_COPY, CM_USE_DISPLAY_STRETCH, CM_FOCUS_FRAME_CENTRE, CM_HISTOGRAM})
        EXPECT_FALSE(HasCheckMark(id)) << id;
}

// 'n' is the no-drive letter and hides the button. 'l' and 'b', the LX200 and control-box letters
// used in the cases above, both show it.
TEST_F(CommandStateTest, TelescopeButtonStandsOnlyWithADrive) {
    for (const auto& [letter, shown] : {std::pair{'n', false}, std::pair{'l', true}, std::pair{'b', true}}) {
        settings.telescopeGuiding = letter;
        EXPECT_EQ(TelescopeButtonShown(), shown) << letter;
    }
}

}  // namespace
}  // namespace orvex::testing
