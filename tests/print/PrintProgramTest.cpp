// The print program: the display bitmap printed into a PDF file whose page
// shows the picture, the set-up dialog and what it keeps, the print dialog,
// and what a user sees when there is nothing to print.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "PrintProgram.h"
#include "PrintSetup.h"
#include "PrintSetupDialog.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "support/ProgramFixture.h"

namespace orvex::print {
namespace {

// Hands the next modal dialog to `answer` as soon as it is shown.
void AnswerNextDialog(std::function<void(QWidget*)> answer) {
    // The timer has no parent and keeps polling every 10 ms, because the dialog only appears once
    // the caller has entered a blocking modal call. The lambda then runs from that dialog's own
    // event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        // Stopping first makes the answer one-shot, so a dialog opened later is not answered by
        // the same callback. deleteLater frees the parentless timer once control is back in the
        // event loop.
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start(10);
}

// The ASSERT only returns from this helper, not from the calling test.
void ClickOk(QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// Runs the separately built print program as a child process. It returns -1 when the program does
// not finish within 60 s or does not exit normally, and its exit code otherwise. An empty work
// folder leaves the child in the current directory.
int RunTool(const QStringList& arguments, const QString& workFolder = {}) {
    QProcess tool;
    tool.setWorkingDirectory(workFolder);
    tool.start(ORVEX_PRINT_PROGRAM, arguments);
    if (!tool.waitForFinished(60000)) return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

class PrintProgramTest : public testing::ProgramFixture {
protected:
    // Removing the saved set-up file makes every test start from the default set-up, so a paper or
    // orientation saved by an earlier test cannot change the page.
    void SetUp() override {
        testing::ProgramFixture::SetUp();
        QFile::remove(PrintSetupFile());
    }

    // A display bitmap the program writes: four grey quarters.
    QString WriteQuarteredDisplayBitmap() {
        // Quarter values are (0 or 2 by row half + 0 or 1 by column half) × 0x3000: 0 top left,
        // 0x3000 top right, 0x6000 bottom left and 0x9000 bottom right.
        for (int y = 0; y < IMAGE_ROWS; ++y)
            for (int x = 0; x < IMAGE_STRIDE; ++x)
                images.mainImage[y * IMAGE_STRIDE + x] =
                    static_cast<std::uint16_t>(((y < IMAGE_ROWS / 2 ? 0 : 2) + (x < IMAGE_STRIDE / 2 ? 0 : 1)) * 0x3000);
        // Redisplay produces the display bitmap from mainImage, and the mapped path of that file
        // is what the print program is given.
        Redisplay();
        return QString::fromStdString(Mapped(DISPLAY_BITMAP_FILE));
    }

    QTemporaryDir work;
};

// The page rendered by pdftoppm, at 40 dots per inch.
QImage RenderFirstPage(const QString& pdf, const QString& folder) {
    QProcess render;
    // -singlefile writes exactly "page.png" with no page-number suffix. Any failure returns a null
    // image, which the caller's isNull assertion reports.
    render.start("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, folder + "/page"});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) return {};
    return QImage(folder + "/page.png");
}

// Bounding box of every pixel darker than grey 245, built as a union of 1×1 rectangles. A blank
// page gives an invalid (empty) rectangle.
QRect InkedArea(const QImage& page) {
    QRect area;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 245) area |= QRect(x, y, 1, 1);
    return area;
}

TEST_F(PrintProgramTest, PrintsTheDisplayBitmapIntoAPdfFileWhosePageShowsThePicture) {
    const QString bitmapFile = WriteQuarteredDisplayBitmap();
    const QImage bitmap(bitmapFile);
    ASSERT_FALSE(bitmap.isNull());
    const QString pdf = work.filePath("picture.pdf");

    // "--pdf" with a path prints to that file, so no print dialog is shown in the child process.
    ASSERT_EQ(RunTool({"PRINT", bitmapFile, "--pdf", pdf}), 0);
    const QImage page = RenderFirstPage(pdf, work.path());
    ASSERT_FALSE(page.isNull());

    // The picture keeps its shape and fills the landscape page's width or height.
    const QRect picture = InkedArea(page);
    ASSERT_TRUE(picture.isValid());
    EXPECT_GT(page.width(), page.height());
    // The 0.03 tolerance on the aspect ratio absorbs rounding of the picture's edges at 40 dots
    // per inch.
    EXPECT_NEAR(double(picture.width()) / picture.height(), double(bitmap.width()) / bitmap.height(), 0.03);
    EXPECT_TRUE(picture.width() > page.width() * 0.8 || picture.height() > page.height() * 0.8);

    // A few pixels in each quarter have the bitmap's grey there.
    for (double fx : {0.2, 0.4, 0.6, 0.85})
        for (double fy : {0.2, 0.35, 0.65, 0.8}) {
            // The same fractions index the printed picture rectangle and the bitmap. None of them
            // is 0.5, so no sample falls on a boundary between two quarters.
            const QRgb printed = page.pixel(picture.x() + int(fx * picture.width()), picture.y() + int(fy * picture.height()));
            const QRgb shown = bitmap.pixel(int(fx * bitmap.width()), int(fy * bitmap.height()));
            EXPECT_NEAR(qGray(printed), qGray(shown), 6) << "at " << fx << ", " << fy;
        }
}

TEST_F(PrintProgramTest, SetupKeepsThePaperAndOrientationThatTheNextPrintUses) {
    // The dialog is set to Letter, portrait and the PDF-file destination, then accepted, so these
    // values must be the ones saved.
    AnswerNextDialog([](QWidget* dialog) {
        ASSERT_NE(qobject_cast<TPrintSetupDialog*>(dialog), nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Print Setup");
        auto* paper = dialog->findChild<QComboBox*>("paper");
        paper->setCurrentIndex(paper->findText(QPageSize::name(QPageSize::Letter)));
        dialog->findChild<QRadioButton*>("portrait")->setChecked(true);
        auto* printer = dialog->findChild<QComboBox*>("printer");
        printer->setCurrentIndex(printer->findText(PDF_FILE_DESTINATION));
        ClickOk(dialog);
    });
    // RunPrintProgram runs in this process, unlike RunTool, so its modal dialog appears in this
    // QApplication, where AnswerNextDialog can reach it.
    EXPECT_EQ(RunPrintProgram({"SETUP"}), PrintExit::Ok);

    const PrintSetup kept = LoadPrintSetup();
    EXPECT_TRUE(kept.toPdfFile);
    EXPECT_EQ(kept.paper, QPageSize::Letter);
    EXPECT_EQ(kept.orientation, QPageLayout::Portrait);

    // The separate program reads the same set-up: a portrait Letter page.
    const QString pdf = work.filePath("letter.pdf");
    ASSERT_EQ(RunTool({"PRINT", WriteQuarteredDisplayBitmap(), "--pdf", pdf}), 0);
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    // 612 x 792 points is Letter in portrait. Landscape would report the two sides swapped, so
    // this one line checks both kept choices in the child program.
    EXPECT_TRUE(info.readAllStandardOutput().contains("612 x 792 pts (letter)"));
}

TEST_F(PrintProgramTest, CancellingSetupKeepsWhatWasSetBefore) {
    PrintSetup before;
    before.paper = QPageSize::A5;
    before.orientation = QPageLayout::Portrait;
    ASSERT_TRUE(SavePrintSetup(before));
    AnswerNextDialog([](QWidget* dialog) {
        // Landscape is selected and then the dialog is rejected, so the A5 portrait set-up saved
        // above must survive unchanged.
        dialog->findChild<QRadioButton*>("landscape")->setChecked(true);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(RunPrintProgram({"SETUP"}), PrintExit::Ok);
    EXPECT_EQ(LoadPrintSetup().paper, QPageSize::A5);
    EXPECT_EQ(LoadPrintSetup().orientation, QPageLayout::Portrait);
}

TEST_F(PrintProgramTest, PrintAsksWhereToPrintAndPrintsNothingWhenCancelled) {
    const QString bitmapFile = WriteQuarteredDisplayBitmap();
    bool asked = false;
    // Records whether the modal is a QPrintDialog and cancels it. A cancelled print still exits
    // with Ok.
    AnswerNextDialog([&asked](QWidget* dialog) {
        asked = qobject_cast<QPrintDialog*>(dialog) != nullptr;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(RunPrintProgram({"PRINT", bitmapFile}), PrintExit::Ok);
    EXPECT_TRUE(asked);
}

TEST_F(PrintProgramTest, AMissingPictureIsReportedAndNothingIsPrinted) {
    const QString pdf = work.filePath("none.pdf");
    QString said;
    AnswerNextDialog([&said](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        said = box->windowTitle() + ": " + box->text();
        // Closing the box lets the program go on to return its failure code.
        box->done(QMessageBox::Ok);
    });
    // The picture path does not exist, so the run must fail with the message below and must not
    // create the PDF file.
    EXPECT_EQ(RunPrintProgram({"PRINT", work.filePath("missing.bmp"), "--pdf", pdf}), PrintExit::Failed);
    EXPECT_TRUE(said.startsWith("ORVEX_K7 Print: There is no picture to print")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintProgramTest, OtherCommandLinesAreRefused) {
    // Refused forms: no words, PRINT without a picture, SETUP with an extra word, "--pdf" without
    // a path, and an unknown command word.
    for (const QStringList& words : {QStringList{}, QStringList{"PRINT"}, QStringList{"SETUP", "x"},
                                     QStringList{"PRINT", "a.bmp", "--pdf"}, QStringList{"SCAN", "a.bmp"}})
        EXPECT_EQ(RunPrintProgram(words), PrintExit::Usage) << words.join(' ').toStdString();
}

}  // namespace
}  // namespace orvex::print
