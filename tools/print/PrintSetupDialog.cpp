/*
 * Builds the Print Setup dialog from a PrintSetup and turns its widgets back into one. Each item
 * of the destination list carries a data value that Setup() reads: empty for the default printer,
 * the name for each system printer, and "pdf" for the PDF entry placed last. Paper items carry the
 * page size id as an int, and two radio buttons hold the orientation.
 */
#include "PrintSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvex::print {
namespace {

// The papers offered, the common ones first.
constexpr QPageSize::PageSizeId PAPERS[] = {QPageSize::A4,     QPageSize::Letter, QPageSize::A3,
                                            QPageSize::A5,     QPageSize::Legal,  QPageSize::B5,
                                            QPageSize::Tabloid};

}  // namespace

TPrintSetupDialog::TPrintSetupDialog(const PrintSetup& setup, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Print Setup"));
    setObjectName("printSetup");

    destination_ = new QComboBox;
    destination_->setObjectName("printer");
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // Empty data matches the empty printerName that stands for the default printer, so an unset
    // name selects this first entry.
    destination_->addItem(defaultPrinter.isEmpty() ? tr("Default printer")
                                                   : tr("Default printer (%1)").arg(defaultPrinter),
                          QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames()) destination_->addItem(name, name);
    // The PDF entry is always added last; the index chosen for a PDF set-up below depends on that.
    destination_->addItem(tr(PDF_FILE_DESTINATION), QStringLiteral("pdf"));
    if (setup.toPdfFile) {
        destination_->setCurrentIndex(destination_->count() - 1);
    } else {
        const int saved = destination_->findData(setup.printerName);
        // A printer that has gone since the set-up was saved falls back to the default.
        destination_->setCurrentIndex(saved >= 0 ? saved : 0);
    }

    paper_ = new QComboBox;
    paper_->setObjectName("paper");
    for (QPageSize::PageSizeId id : PAPERS) paper_->addItem(QPageSize::name(id), static_cast<int>(id));
    // A saved paper outside the offered list is appended so it survives a round trip, e.g. A6
    // becomes the eighth item.
    if (paper_->findData(static_cast<int>(setup.paper)) < 0)
        paper_->addItem(QPageSize::name(setup.paper), static_cast<int>(setup.paper));
    // After the append above this lookup always finds an item.
    paper_->setCurrentIndex(paper_->findData(static_cast<int>(setup.paper)));

    auto* printerBox = new QGroupBox(tr("Printer"));
    auto* printerForm = new QFormLayout(printerBox);
    printerForm->addRow(tr("&Name:"), destination_);

    auto* paperBox = new QGroupBox(tr("Paper"));
    auto* paperForm = new QFormLayout(paperBox);
    paperForm->addRow(tr("Si&ze:"), paper_);

    auto* orientationBox = new QGroupBox(tr("Orientation"));
    portrait_ = new QRadioButton(tr("P&ortrait"));
    portrait_->setObjectName("portrait");
    landscape_ = new QRadioButton(tr("&Landscape"));
    landscape_->setObjectName("landscape");
    (setup.orientation == QPageLayout::Portrait ? portrait_ : landscape_)->setChecked(true);
    auto* orientationLayout = new QVBoxLayout(orientationBox);
    orientationLayout->addWidget(portrait_);
    orientationLayout->addWidget(landscape_);

    auto* pageRow = new QHBoxLayout;
    // Stretch 1 gives the paper box the extra width beside the orientation box.
    pageRow->addWidget(paperBox, 1);
    pageRow->addWidget(orientationBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK and Cancel map to accept and reject, which is what RunSetup tests in the exec() result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(pageRow);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

PrintSetup TPrintSetupDialog::Setup() const {
    PrintSetup setup;
    // Reads the widgets as they stand, so it gives the user's choices after exec() returns.
    const QString destination = destination_->currentData().toString();
    setup.toPdfFile = destination == "pdf";
    // A PDF choice clears the printer name, so a saved PDF set-up never carries the "pdf" data as
    // a name.
    setup.printerName = setup.toPdfFile ? QString() : destination;
    // Turns the int stored in the item data back into the page size id.
    setup.paper = static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt());
    setup.orientation = portrait_->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
    return setup;
}

}  // namespace orvex::print
