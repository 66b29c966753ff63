/*
 * Keeps the view preferences in one global, read from and written to a small name=value file.
 * Loading first resets to the defaults and then applies each recognised line, so a missing file or
 * a bad value leaves the default. Saving always writes autoStretch, writes the geometry only when
 * it passes the hex check, and replaces the file through an AtomicFile.
 */
#include "imaging/ViewPreferences.h"

#include <algorithm>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/InputFile.h"
#include "platform/NameValueLines.h"
#include "platform/Paths.h"

namespace orvex {

ViewPreferences viewPreferences;

namespace {

constexpr std::size_t FILE_CAPACITY = 4096;

// Accepts only an even count of hexadecimal digits, at most WINDOW_GEOMETRY_TEXT_LIMIT of them.
bool IsHexText(std::string_view text) {
    return text.size() <= WINDOW_GEOMETRY_TEXT_LIMIT && text.size() % 2 == 0 &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// One name=value line; unknown names and bad values are ignored.
void ApplyLine(std::string_view name, std::string_view value) {
    if (name == "autoStretch" && (value == "0" || value == "1")) viewPreferences.autoStretch = value == "1";
    if (name == "windowGeometry" && IsHexText(value)) viewPreferences.windowGeometry = std::string(value);
}

}  // namespace

void ResetViewPreferences() { viewPreferences = ViewPreferences{}; }

bool LoadViewPreferences() {
    ResetViewPreferences();
    std::uint8_t bytes[FILE_CAPACITY];
    const long long length = ReadWholeFile(VIEW_PREFERENCES_FILE, bytes, sizeof bytes);
    // A negative length means nothing could be read, and the defaults set above stay in place.
    if (length < 0) return false;
    std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    ForEachNameValue(text, ApplyLine);
    return true;
}

bool SaveViewPreferences() {
    const ViewPreferences& p = viewPreferences;
    std::string text = std::string("autoStretch=") + (p.autoStretch ? "1" : "0") + "\n";
    if (IsHexText(p.windowGeometry)) text += "windowGeometry=" + p.windowGeometry + "\n";
    const std::string path = MapPath(VIEW_PREFERENCES_FILE);
    // An empty mapped path fails before any folder is created.
    if (path.empty()) return false;
    static_cast<void>(CreateFolders(ParentFolder(path)));
    AtomicFile file(path, Durability::Durable);
    return file.IsOpen() && file.Write(text.data(), text.size()) && file.Commit();
}

}  // namespace orvex
