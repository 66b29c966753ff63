// Pictures of the histogram, 3-D plot and row-profile windows over a
// synthetic star field, for a person to look at:
//   orvex_analysis_screenshots <folder>
// writes histogram.png, plot3d.png and rowprofile.png there. It runs on
// Qt's offscreen platform unless another is asked for, with drive c: in a
// temporary folder, so it leaves no files of the program behind.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/qt/HalvexFrameWindow.h"
#include "app/qt/QtHalvexApp.h"
#include "app/qt/QtUi.h"
#include "base/Commands.h"
#include "imaging/ImageStore.h"
#include "platform/Paths.h"
#include "processing/RowProfile.h"
#include "processing/qt/HistogramDialog.h"
#include "processing/qt/Plot3dDialog.h"
#include "processing/qt/QtProcessingDialogRegistration.h"
#include "processing/qt/RowProfileDialog.h"

namespace {

using namespace orvex;

// Rows step by IMAGE_STRIDE, not IMAGE_COLUMNS. A reference is returned so callers write in place,
// with no bounds check.
std::uint16_t& Pixel(int x, int y) { return images.mainImage[y * IMAGE_STRIDE + x]; }

// A fixed-seed sky: noise around 2,700 and 40 Gaussian stars.
void PaintStarField() {
    // A linear congruential generator seeded with 7 yields bits 16 to 30, so each value is 0 to
    // 32767 and every run paints the same field.
    std::uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_COLUMNS; ++x) Pixel(x, y) = static_cast<std::uint16_t>(2500 + next() % 400);
    for (int star = 0; star < 40; ++star) {
        // Centres fall at x 10 to 499 and y 10 to 279, so the box of plus or minus 6 reaches x 4
        // to 505 and y 4 to 285.
        const int cx = 10 + next() % 490, cy = 10 + next() % 270;
        // Peaks range from 4000 to 63999.
        const double peak = 4000.0 + next() % 60000;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                // At the centre the full peak is added, and at radius 2 it is peak times e^-1.
                // Overlapping stars add together, and clamping to 65535 before the cast makes
                // bright pixels saturate instead of wrapping.
                const double v = Pixel(cx + dx, cy + dy) + peak * std::exp(-(dx * dx + dy * dy) / 4.0);
                Pixel(cx + dx, cy + dy) = static_cast<std::uint16_t>(std::min(65535.0, v));
            }
    }
}

// This returns the first visible top-level widget of type Dialog, or nullptr if none is shown.
template <class Dialog>
Dialog* OpenDialog() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(window); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// The scan starts at row 1 and keeps the first strict maximum in row-major order. It returns 1 if
// no pixel exceeds 0.
int BrightestRow() {
    int row = 1;
    std::uint16_t brightest = 0;
    for (int y = 1; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_COLUMNS; ++x)
            if (Pixel(x, y) > brightest) brightest = Pixel(x, y), row = y;
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, and 1 means any later failure.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The offscreen platform is set only when none is given, before QApplication reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir drive;
    SetDriveRoot(drive.path().toStdString());

    QtUi qtUi;
    SetUi(&qtUi);
    auto frame = InitMainWindow(qtUi);
    RegisterProcessingDialogs(frame.get());
    frame->show();
    // Grabbing needs an exposed window.
    if (!QTest::qWaitForWindowExposed(frame.get())) return 1;

    PaintStarField();
    BackgroundLevel(images.mainImage.data());
    DispatchCommand(CM_HISTOGRAM);
    DispatchCommand(CM_INTENSITY_PLOT_3D);
    T3DDialog* plot = OpenDialog<T3DDialog>();
    THistDialog* histogram = OpenDialog<THistDialog>();
    // A missing dialog, or a plot that does not finish within qWaitFor's timeout, ends the run
    // with 1.
    if (!plot || !histogram || !QTest::qWaitFor([plot] { return plot->PlotComplete(); })) return 1;
    BackgroundLevel(images.mainImage.data());
    bool saved = histogram->grab().save(folder + "/histogram.png");
    // Saving before the && means every picture is still attempted after one fails.
    saved = plot->grab().save(folder + "/plot3d.png") && saved;
    // The row profile shares the pointer with the plots: close them first.
    if (auto* close = plot->findChild<QAbstractButton*>(QStringLiteral("id2"))) close->click();
    DispatchCommand(CM_ROW_PLOT);
    TRowDialog* row = OpenDialog<TRowDialog>();
    if (!row) return 1;
    // Profiling the row of the brightest pixel makes the profile cross a star.
    SetProfileRow(BrightestRow());
    if (auto* right = row->findChild<QAbstractButton*>(QStringLiteral("id102Right"))) right->click();
    saved = row->grab().save(folder + "/rowprofile.png") && saved;

    // The main view is detached and the frame destroyed before the Ui is cleared, while qtUi still
    // lives.
    qtUi.SetMainView(nullptr);
    frame.reset();
    SetUi(nullptr);
    std::printf("%s\n", saved ? "written" : "some pictures could not be written");
    return saved ? 0 : 1;
}
