/*
 * Runs the Filters menu commands. Unsharp mask and median filter first reset the shared
 * filterParameters and let a dialog fill them. They then repaint the main window and filter the
 * frame under a wait cursor before writing a history line. The six fixed-kernel commands are
 * registered from a table of radius, kernel and divisor, and the gradient filter is registered as
 * its own command.
 */
#include "processing/FilterCommands.h"

#include <cstdio>

#include "base/Commands.h"
#include "imaging/ProcessingHistory.h"
#include "platform/Ui.h"
#include "processing/ConvolveImage.h"
#include "processing/FilterFrame.h"
#include "processing/GradientFilter.h"
#include "processing/MedianFilter.h"
#include "processing/UnsharpMask.h"

namespace orvex {

FilterParameters filterParameters;

void ResetFilterParameters() { filterParameters = FilterParameters{}; }

std::string UnsharpHistoryText(int radius, int power) {
    // Radius 2 and power 3 give "Unsharp Mask : rad 2 ,power 3".
    return "Unsharp Mask : rad " + std::to_string(radius) + " ,power " + std::to_string(power);
}

std::string MedianHistoryText(int radius, int powerTenths) {
    char power[16];
    // MedianPower's value is printed with one decimal, for example "1.5".
    std::snprintf(power, sizeof power, "%1.1f", static_cast<double>(MedianPower(powerTenths)));
    return "Median Filter : rad " + std::to_string(radius) + " ,power " + power;
}

// Each filter keeps the wait cursor until its history line is written.
void ApplyUnsharpMask(int radius, int power) {
    WaitCursor waitCursor;
    RunFilterFrame(UNSHARP_PROGRESS_CAPTION, [=](const std::uint16_t* source, std::uint16_t* target, int startRow) {
        UnsharpMaskRows(source, target, radius, power, startRow, SetProgressPosition);
    });
    AppendHistory(UnsharpHistoryText(radius, power));
}

void ApplyMedianFilter(int radius, int powerTenths) {
    WaitCursor waitCursor;
    RunFilterFrame(MEDIAN_PROGRESS_CAPTION, [=](const std::uint16_t* source, std::uint16_t* target, int startRow) {
        MedianFilterRows(source, target, radius, powerTenths, startRow, SetProgressPosition);
    });
    AppendHistory(MedianHistoryText(radius, powerTenths));
}

void CmdUnsharpMask(const FilterDialogRunner& showDialog) {
    // The dialog starts from the default parameters, not from the last run's values.
    ResetFilterParameters();
    // A false answer from the dialog leaves the image and the history untouched.
    if (!showDialog()) return;
    ui().RepaintMainWindow();
    ApplyUnsharpMask(filterParameters.unsharpRadius, filterParameters.unsharpPower);
}

void CmdMedianFilter(const FilterDialogRunner& showDialog) {
    ResetFilterParameters();
    if (!showDialog()) return;
    ui().RepaintMainWindow();
    ApplyMedianFilter(filterParameters.medianRadius, filterParameters.medianPowerTenths);
}

namespace {

struct KernelCommand {
    int id;
    int radius;
    int kernel;
    int divisor;
    const char* history;
};

// Divisor 1 leaves the high-pass, smoother/sharper and bas relief sums unscaled. Gaussian divides
// by 80 and lowpass by 16; these are the divisors ConvolveRows handles as constants.
constexpr KernelCommand KERNEL_COMMANDS[] = {
    {CM_HIGH_PASS_LOW_POWER, 1, KERNEL_HIGH_PASS_LOW, 1, "High Pass Low Power Filter"},
    {CM_HIGH_PASS_HIGH_POWER, 2, KERNEL_HIGH_PASS_HIGH, 1, "High Pass High Power Filter"},
    {CM_SMOOTHER_SHARPER, 2, KERNEL_SMOOTHER_SHARPER, 1, "Smoother/Sharper Filter"},
    {CM_GAUSSIAN_SMOOTHER, 2, KERNEL_GAUSSIAN, 80, "Gaussian Filter"},
    {CM_WEIGHTED_MEAN_SMOOTHER, 1, KERNEL_LOW_PASS, 16, "Lowpass Smoother Filter"},
    {CM_BAS_RELIEF, 2, KERNEL_BAS_RELIEF, 1, "Bas Relief Filter"},
};

}  // namespace

void RegisterFilterCommands() {
    for (const KernelCommand& command : KERNEL_COMMANDS) {
        // The lambda copies its table entry, so each registered command keeps its own radius,
        // kernel, divisor and history text.
        RegisterCommand(command.id, [command] {
            // The cursor lives until the lambda returns, so it stays up through the history line.
            WaitCursor waitCursor;
            ConvolveImage(command.radius, command.kernel, command.divisor);
            AppendHistory(command.history);
        });
    }
    RegisterCommand(CM_GRADIENT_FILTER, CmdGradientFilter);
}

}  // namespace orvex
