#include "app/qt/QtHalvexApp.h"

#include <clocale>

#include "app/AppCommandRegistration.h"
#include "app/ProgramState.h"
#include "app/qt/HalvexFrameWindow.h"
#include "app/qt/HalvexWindow.h"
#include "app/qt/QtToolBarIcons.h"
#include "app/qt/QtUi.h"
#include "autoguiding/AutoguidingCommandRegistration.h"
#include "autoguiding/TrainingCommandRegistration.h"
#include "autoguiding/qt/QtGuideCameraDialogRegistration.h"
#include "autoguiding/qt/QtGuidingWindowsRegistration.h"
#include "base/Commands.h"
#include "files/FileCommandRegistration.h"
#include "files/qt/FitsDetailsDialog.h"
#include "files/qt/QtFileDialogRegistration.h"
#include "guiding/qt/QtTelescopeDialogRegistration.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/ImagingCommandRegistration.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "processing/ProcessingCommandRegistration.h"
#include "processing/qt/QtProcessingDialogRegistration.h"
#include "sequencer/SequencerCommandRegistration.h"
#include "sequencer/qt/QtSequencerDialogRegistration.h"
#include "settings/qt/DefaultsDialog.h"

namespace orvex {

std::unique_ptr<THalvexFrameWindow> InitMainWindow(QtUi& ui) {
    // THalvexWindow (whose constructor takes the settings) is built first,
    // then the frame with tool bar and status bar around it.
    auto frame = std::make_unique<THalvexFrameWindow>();
    ui.SetMainView(frame->Client());
    // The logic commands of each subsystem, then the commands that need a
    // window or dialog.
    RegisterAppCommands();
    RegisterImagingCommands();
    RegisterFileCommands();
    RegisterProcessingCommands();
    RegisterSequencerCommands();
    RegisterAutoguidingCommands();
    RegisterTrainingCommands();
    frame->RegisterWindowCommands();
    RegisterFileDialogs();
    RegisterProcessingDialogs(frame.get());
    RegisterTelescopeDialogs(frame.get());
    RegisterGuidingWindows(frame.get());
    RegisterSequencerDialogs([&ui](DialogId id, SequencerModalRunner run) { ui.RegisterModal(id, std::move(run)); });
    RegisterGuideCameraDialog([&ui](DialogId id, GuideCameraModalRunner run) { ui.RegisterModal(id, std::move(run)); });
    RegisterDefaultsCommand(frame.get(), [window = frame.get()] { window->ApplyTelescopeButtonRule(); });
    ui.RegisterModal(DialogId::FitsDetails, [](QWidget* owner, const ModalRequest&) {
        return RunFitsDetailsDialog(owner) ? DialogResult::Ok : DialogResult::Cancel;
    });
    frame->UpdateCommandStates();
    return frame;
}

THalvexApp::THalvexApp(int& argc, char** argv) : application_(argc, argv) {
    // Qt takes the user's locale for the C library too; the program's file
    // formats and dialogs write and read numbers with a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QString::fromLatin1(APPLICATION_NAME));
    QApplication::setWindowIcon(ProgramIcon());
    ui_ = std::make_unique<QtUi>();
    SetUi(ui_.get());
    // The program's "c:\" files live in the folder that stands for drive c:.
    // That drive always exists where these names come from, so the folder
    // is made here; should that fail, the first file written says so.
    CreateFolders(DriveRoot());
}

THalvexApp::~THalvexApp() {
    ui_->SetMainView(nullptr);
    frame_.reset();
    SetUi(nullptr);
}

int THalvexApp::Run() {
    // The main window reads the settings file into the fresh state; the
    // palette and start pattern come once it is up, before the event loop.
    ResetStateStructs();
    frame_ = InitMainWindow(*ui_);
    frame_->show();
    PrepareStartImage();
    return QApplication::exec();
}

}  // namespace orvex
