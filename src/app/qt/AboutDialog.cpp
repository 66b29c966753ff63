/*
 * Builds the modal About box: the program icon, the fixed text, then the version and build lines,
 * each centred in one column, and a default OK button that accepts the dialog.
 */
#include "app/qt/AboutDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/qt/QtControlIds.h"

#ifndef ORVEX_VERSION
// Without a version from the build, the line reads "Version 0".
#define ORVEX_VERSION "0"
#endif
#ifndef ORVEX_BUILD_DATE
#define ORVEX_BUILD_DATE "unknown"
#endif

namespace orvex {

QString VersionLine() { return QStringLiteral("Version %1").arg(QStringLiteral(ORVEX_VERSION)); }
QString DateLine() { return QStringLiteral("Built %1").arg(QStringLiteral(ORVEX_BUILD_DATE)); }

TAboutDialog::TAboutDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QString::fromLatin1(ABOUT_CAPTION));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    // The dialog's window icon drawn at 48 by 48 pixels.
    icon->setPixmap(windowIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignHCenter);
    column->addWidget(icon);
    // Each text gets its own centred label, owned by the dialog like every widget here.
    for (const QString& text : {QString::fromLatin1(ABOUT_TEXT), VersionLine(), DateLine()}) {
        auto* line = new QLabel(text, this);
        line->setAlignment(Qt::AlignHCenter);
        column->addWidget(line);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(IdName(1));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace orvex
