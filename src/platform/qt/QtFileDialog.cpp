/*
 * Turns the program's FileDialogOptions into a Qt file dialog and reads the user's choice back.
 * The pipe-separated filter is parsed into labels and Qt name filters whose patterns carry lower-
 * and upper-case variants. The dialog shows only the labels. After it closes, the selected filter
 * is looked up among the labels first and the full filter strings second, giving the 1-based
 * filterIndex.
 */
#include "platform/qt/QtFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/Paths.h"

namespace orvex {
namespace {

// "*.fit;*.vyr" -> "*.fit *.FIT *.vyr *.VYR"
QString Patterns(const QString& pattern) {
    QStringList all;
    // Empty pieces between semicolons are skipped and duplicates dropped, so "*.fit" adds "*.fit"
    // and "*.FIT" once each.
    for (const QString& one : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = one.trimmed();
        for (const QString& variant : {trimmed, trimmed.toLower(), trimmed.toUpper()})
            if (!all.contains(variant)) all << variant;
    }
    return all.join(u' ');
}

struct NameFilters {
    QStringList labels;   // as the program names them, and as shown
    QStringList filters;  // "label (patterns)", what the dialog matches with
};

// "label|pattern|label|pattern|" -> the dialog's file types
NameFilters ParseFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    NameFilters result;
    // Pairs are read only while both halves exist, so the empty piece after the final pipe is
    // ignored. For "a|b|c|d|" the parts are five, and i stops at 4. An empty pair ends the list
    // early.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
        result.labels << parts[i].trimmed();
        result.filters << QStringLiteral("%1 (%2)").arg(parts[i], Patterns(parts[i + 1]));
    }
    return result;
}

}  // namespace

FileDialogResult RunFileDialog(const FileDialogOptions& options, QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Show the program's own labels; the patterns added for matching stay
    // out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(options.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(options.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const NameFilters types = ParseFilter(options.filter);
    const QStringList& filters = types.filters;
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index outside 1..count falls back to the first type; filterIndex 0 or 5 with three
        // types selects the first.
        const int index = options.filterIndex >= 1 && options.filterIndex <= filters.size() ? options.filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
    if (!options.initialDirectory.empty()) dialog.setDirectory(QString::fromStdString(MapPath(options.initialDirectory)));
    if (!options.initialName.empty()) dialog.selectFile(QString::fromStdString(options.initialName));

    FileDialogResult result;
    // A cancelled dialog returns the caller's index unchanged, with accepted false.
    result.filterIndex = options.filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
    const QString path = dialog.selectedFiles().front();
    result.accepted = true;
    result.path = path.toStdString();
    result.title = QFileInfo(path).fileName().toStdString();
    // The dialog names the chosen type by its label (details hidden).
    qsizetype chosen = types.labels.indexOf(dialog.selectedNameFilter().trimmed());
    // If the dialog reports the full "label (patterns)" string rather than the label, it is
    // matched against the filter list. If neither lookup matches, the index passed in stays.
    if (chosen < 0) chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) result.filterIndex = int(chosen) + 1;
    return result;
}

}  // namespace orvex
