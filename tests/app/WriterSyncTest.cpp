// Images and settings survive a power cut: each is synced to disk before it
// takes its name and its folder after. The display and guider bitmaps,
// rebuilt at will, are not synced.

#include <gtest/gtest.h>

#include <functional>

#include "autoguiding/GuidingWindows.h"
#include "files/FileCommands.h"
#include "files/FitsCommands.h"
#include "files/RawImageFile.h"
#include "files/TiffWriter.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/AtomicFile.h"
#include "settings/SettingsFile.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using Log = std::vector<std::string>;
using WriterSyncTest = testing::ProgramFixture;

// The order AtomicFile records for a synced write: the data synced, renamed into place, then the
// folder synced. An unsynced write records only the rename.
const Log SYNCED = {"sync file", "rename", "sync folder"};
const Log NOT_SYNCED = {"rename"};

TEST_F(WriterSyncTest, ImagesAndSettingsAreSyncedBeforeAndAfterTheRenameBitmapsAreNot) {
    struct Case {
        const char* writer;
        std::function<void()> write;
        Log expected;
    };
    // static_cast<void> drops the writers' results. Only the recorded steps are compared. The
    // automatic save expects two full triples, one for the image and one for its settings copy.
    const Case cases[] = {
        {"settings file", [] { static_cast<void>(WriteSettings(SETTINGS_FILE)); }, SYNCED},
        {"raw save", [this] { static_cast<void>(WriteRawImage(driveRoot() + "/M42.RAW")); }, SYNCED},
        {"FITS save", [this] { static_cast<void>(WriteFits(driveRoot() + "/M42.FIT", images.mainImage.data(), false)); },
         SYNCED},
        {"TIFF save", [this] { static_cast<void>(WriteTiff(driveRoot() + "/M42.TIF", images.mainImage.data())); },
         SYNCED},
        {"automatic save and its settings copy", [] { static_cast<void>(QuickSaveAsFits()); },
         {"sync file", "rename", "sync folder", "sync file", "rename", "sync folder"}},
        {"display bitmap", [] { Redisplay(); }, NOT_SYNCED},
        {"guider bitmap", [] { static_cast<void>(WriteGuiderBitmapReported()); }, NOT_SYNCED},
    };
    for (const Case& c : cases) {
        Log log;
        // Recording is switched on around the single write, so each case's log holds only that
        // writer's steps.
        AtomicFile::RecordSyncsForTests(&log);
        c.write();
        AtomicFile::RecordSyncsForTests(nullptr);
        // The writer's name is printed with a failing case.
        EXPECT_EQ(log, c.expected) << c.writer;
    }
    // None of the writes may raise a message box.
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex
