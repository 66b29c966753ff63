/*
 * Turns a typed folder name into the form the settings keep and the local path used to check it,
 * and accepts it only when that form fits the record and the path is a folder that exists or can
 * be created and is writable. Resolve handles drive-letter names, backslash-rooted names,
 * slash-absolute paths and relative or "~" names; every refusal shows a message naming the
 * directory that stays. SetAutoSaveDirectory writes both setting fields only on success, and an
 * empty name restores the default.
 */
#include "settings/AutoSaveDirectory.h"

#include <cctype>

#include "base/Messages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// A typed name resolved: what the record keeps and the folder it names here.
struct Resolved {
    AutoSaveDirResult result = AutoSaveDirResult::Ok;
    std::string stored;
    std::string local;
};

std::string ProgramFolderHint() {
    return "Use c:\\... (the program's folder " + DriveRoot() + ") or a folder of this system.";
}

std::string StaysText() { return "The auto-save directory stays " + CurrentAutoSaveDirectory() + "."; }

void Refuse(const std::string& why) { ShowMessage(MessageCode::FreeText, why + "\n" + StaysText()); }

std::string WithSlashes(std::string text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

// Expects non-empty text, which SetAutoSaveDirectory guarantees, so text[0] below is in range.
Resolved Resolve(const std::string& text) {
    Resolved r;
    if (text.size() >= 2 && text[1] == ':') {
        const unsigned char letter = static_cast<unsigned char>(text[0]);
        if (!std::isalpha(letter)) {
            Refuse("\"" + text.substr(0, 2) + "\" is not a drive letter.\n" + ProgramFolderHint());
            // A refused letter returns NoSuchDrive, and SetAutoSaveDirectory stops before looking
            // at either path.
            r.result = AutoSaveDirResult::NoSuchDrive;
        } else if (IsForeignDrive(text)) {
            Refuse("Drive " + std::string(1, static_cast<char>(std::tolower(letter))) +
                   ": is not available here.\n" + ProgramFolderHint());
            r.result = AutoSaveDirResult::NoSuchDrive;
        } else {
            r.stored = text;
        }
        r.local = MapPath(r.stored);
        return r;
    }
    if (text[0] == '\\') {
        // The root of the current drive, which here is always c:.
        r.stored = "c:" + text;
        r.local = MapPath(r.stored);
        return r;
    }
    if (text[0] == '/') {
        // A slash-absolute path is kept exactly as typed, for both the record and the check.
        r.stored = r.local = text;
        return r;
    }
    std::string base;
    // Backslashes become slashes before the join, so "a\b" becomes "a/b".
    std::string rest = WithSlashes(text);
    const std::string home = HomeFolder();
    if ((rest == "~" || rest.starts_with("~/")) && !home.empty()) {
        base = home;
        // "~" alone loses one character and leaves an empty rest; "~/logs" loses two and leaves
        // "logs". With no known home folder, "~" is joined to the current folder as a plain name.
        rest.erase(0, rest.size() > 1 ? 2 : 1);
    } else {
        base = CurrentFolder();
        if (base.empty()) {
            Refuse("Unable to find the current folder for\n" + text);
            r.result = AutoSaveDirResult::Unusable;
            return r;
        }
    }
    // A relative name is stored as the full normalised path, not as typed.
    r.stored = r.local = NormalPath(JoinPath(base, rest));
    return r;
}

// A folder the program can enter and write in, created when missing.
bool UsableFolder(const std::string& local) {
    if (local.empty()) return false;
    // An existing folder is used as is; a missing one must be created, and either way it must then
    // be writable.
    if (!IsFolder(local) && !CreateFolders(local)) return false;
    return IsWritableFolder(local);
}

}  // namespace

std::string CurrentAutoSaveDirectory() {
    // A kept name wins; otherwise autoSaveDirectory, which an empty entry resets to the default.
    return settings.autoSaveDirName.empty() ? settings.autoSaveDirectory : settings.autoSaveDirName;
}

AutoSaveDirResult SetAutoSaveDirectory(const std::string& typed) {
    if (typed.empty()) {
        settings.autoSaveDirName.clear();
        settings.autoSaveDirectory = DEFAULT_AUTO_SAVE_DIRECTORY;
        return AutoSaveDirResult::Ok;
    }
    const Resolved folder = Resolve(typed);
    if (folder.result != AutoSaveDirResult::Ok) return folder.result;
    // The length is checked on the stored form, which for a relative name is the expanded path, so
    // a short typed name can still be too long.
    if (folder.stored.size() > DIR_NAME_CHARS) {
        Refuse("The directory name\n" + folder.stored + "\nis longer than " +
               std::to_string(DIR_NAME_CHARS) + " characters; the settings file cannot keep it.");
        return AutoSaveDirResult::TooLong;
    }
    if (!UsableFolder(folder.local)) {
        Refuse("Unable to select or create the directory\n" + folder.local);
        return AutoSaveDirResult::Unusable;
    }
    // Both fields change only after every check passes; each refusal above leaves them as they
    // were, which StaysText reports.
    settings.autoSaveDirName = folder.stored;
    settings.autoSaveDirectory = folder.stored;
    return AutoSaveDirResult::Ok;
}

}  // namespace orvex
