#pragma once
// The tone curves of the Contrast menu. Each fills all 32768 entries of
// stretchTable. Every curve is computed in the order written here: the
// floating-point results are truncated toward zero, and a rearranged
// formula lands one step off in many entries.

namespace orvex {

void BuildInvertTable();
void BuildLogTable();
void BuildAntilogTable();
void BuildSineTable();
// gamma 0.1..3.0, as the Power Law dialog stepped it.
void BuildPowerTable(double gamma);
// power 1..50.
void BuildNonLinearTable(int power);
// black and white levels in units of 256 counts; black < white.
void BuildNormalTable(int black, int white);
// background level 3..255 in units of 256 counts.
void BuildRemoveBackgroundTable(int background);

}  // namespace orvex
