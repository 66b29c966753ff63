#pragma once
// The Filters menu: the unsharp mask (106), the median filter (3), the six
// fixed kernels (107, 108, 109, 4, 5, 7) and the gradient filter (18). Each
// takes the undo copy first and appends its history line after the image
// has changed.

#include <functional>
#include <string>

namespace orvex {

// The parameters of the two dialog filters; each command resets them to
// their defaults before it shows its dialog.
struct FilterParameters {
    int unsharpRadius = 3;       // 1..7
    int unsharpPower = 1;        // 1..7
    int medianRadius = 1;        // 1..3
    int medianPowerTenths = 6;   // 1..10, p = tenths * 0.1
};
extern FilterParameters filterParameters;
void ResetFilterParameters();

// Shows a filter's dialog on filterParameters; true for OK.
using FilterDialogRunner = std::function<bool()>;

// The history lines: "Unsharp Mask : rad 3 ,power 1",
// "Median Filter : rad 1 ,power 0.6".
std::string UnsharpHistoryText(int radius, int power);
std::string MedianHistoryText(int radius, int powerTenths);

// The filters themselves, on mainImage, with their history lines.
void ApplyUnsharpMask(int radius, int power);
void ApplyMedianFilter(int radius, int powerTenths);

// Commands 106 and 3: reset the parameters, show the dialog; Cancel changes
// nothing, OK repaints the main window at once and runs the filter.
void CmdUnsharpMask(const FilterDialogRunner& showDialog);
void CmdMedianFilter(const FilterDialogRunner& showDialog);

// Registers the filters that need no dialog: 107, 108, 109, 4, 5, 7, 18.
void RegisterFilterCommands();

}  // namespace orvex
