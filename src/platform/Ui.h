#pragma once
// What the program's logic asks of the windowing layer. The logic never
// includes Qt: it calls the one installed Ui. The real implementation is the
// Qt main window (QtUi); tests install ScriptedUi, which records every request.

#include <cstdint>
#include <string>

#include "platform/ModalRequest.h"

namespace orvex {

enum class CursorShape { Arrow, Wait, Cross, UpArrow };
enum class BoxIcon { None, Error };

// A file open or save dialog. The filter is "label|pattern|label|pattern|";
// filterIndex counts its pairs from 1.
struct FileDialogOptions {
    bool save = false;
    std::string filter;
    int filterIndex = 1;
    std::string defaultExtension;  // added to a typed name without one
    std::string initialName;
    std::string initialDirectory;  // "" for the current directory
};

struct FileDialogResult {
    bool accepted = false;
    std::string path;   // full path of this system
    std::string title;  // the file name without its folder
    int filterIndex = 1;
};

// A picture handed to the main window from memory: width x height colour
// indices, top row first, and a colour table of 256 entries of four bytes
// each (blue, green, red, 0, as in a bitmap file). Both are read during the
// call only.
struct DisplayPicture {
    int width = 0;
    int height = 0;
    const std::uint8_t* colours = nullptr;
    const std::uint8_t* pixels = nullptr;
};

// What PumpMessages saw while it dispatched the pending window events.
struct PumpResult {
    bool keyPressed = false;
    bool mouseButtonPressed = false;
    bool leftButtonPressed = false;
    bool Interrupted() const { return keyPressed || mouseButtonPressed; }
};

class Ui {
public:
    virtual ~Ui() = default;

    // A box with only an OK button (and no icon unless asked). Returns when
    // the user presses OK; the result is always MB_OK (1).
    virtual int MessageBox(const std::string& caption, const std::string& text, BoxIcon icon = BoxIcon::None) = 0;
    virtual void Beep() = 0;

    // Sets the pointer shown over the program's windows; returns the shape
    // that was shown before, so a caller can restore it.
    virtual CursorShape SetCursor(CursorShape shape) = 0;

    // The one modeless progress window: a bar of range 0..256 under a caption.
    virtual void OpenProgress(const std::string& caption) = 0;
    virtual void SetProgress(int position) = 0;
    virtual void CloseProgress() = 0;

    // Main window requests. RepaintMainWindow redraws at once; the others
    // are the hooks the display pipeline uses (see imaging/Redisplay.h).
    virtual void RepaintMainWindow() = 0;
    virtual void SetMainCaption(const std::string& caption) = 0;
    // Loads the display bitmap file as the window's picture. Returns false
    // when the file cannot be read; the window then keeps its old picture.
    virtual bool LoadDisplayBitmap(const std::string& path) = 0;
    // Shows a picture built in memory, for when its file could not be
    // written.
    virtual void ShowDisplayPicture(const DisplayPicture& picture) = 0;
    virtual void AdjustScroller() = 0;
    // Moves the screen pointer by (dx, dy) pixels, as when a click is moved
    // onto the centre of the star under it.
    virtual void MovePointerBy(int dx, int dy) = 0;

    // The common file dialogs. Open dialogs accept only existing files; save
    // dialogs ask before overwriting. Neither shows a read-only box.
    virtual FileDialogResult FileDialog(const FileDialogOptions& options) = 0;

    // Runs the modal dialog `request.id` (platform/ModalRequest.h) and
    // returns how it was closed.
    virtual DialogResult RunModal(const ModalRequest& request) = 0;

    // Dispatches pending window events and reports key or mouse-button
    // presses seen among them (long operations use it to notice a cancel).
    virtual PumpResult PumpMessages() = 0;

    // Keeps the windows painted without handing them the user's input: the
    // pump of a wait inside a device transfer, where a click must not start
    // another command. Presses stay queued for the next PumpMessages. A Ui
    // that cannot hold input back dispatches all.
    virtual void PumpPaintOnly() { static_cast<void>(PumpMessages()); }
};

// The installed Ui. Before any is installed, a silent one answers (it shows
// nothing and reports nothing), so library code never dereferences null.
Ui& ui();
// Installs `instance` (not owned; it must outlive its use) and returns the
// one it replaced. Passing nullptr goes back to the silent Ui.
Ui* SetUi(Ui* instance);

constexpr int MB_OK = 1;

// Shows the wait cursor for the life of the object, then restores the
// previous one.
class WaitCursor {
public:
    WaitCursor() : previous_(ui().SetCursor(CursorShape::Wait)) {}
    ~WaitCursor() { ui().SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CursorShape previous_;
};

}  // namespace orvex
