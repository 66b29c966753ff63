#pragma once
// The Contrast menu commands: each builds its curve into stretchTable,
// applies it to mainImage and records one history line. The three with a
// parameter dialog take the dialog's values here; the dialogs themselves
// live in the Qt part of the program.

namespace orvex {

// Normal Stretch; does nothing unless white > black.
void RunNormalStretch(int black, int white);
// Power Law; does nothing when gamma is exactly 1.0.
void RunPowerStretch(double gamma);
void RunNonLinearStretch(int power);

void CmdSineStretch();
// Does nothing while backgroundLevel is 2 or less.
void CmdRemoveBackground();
void CmdLogStretch();
void CmdAntilogStretch();
void CmdInvert();

// Registers the stretch commands that need no dialog (101, 120, 102, 103,
// 105) and the table application (888).
void RegisterStretchCommands();

}  // namespace orvex
