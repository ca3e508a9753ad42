// Reset hooks of the window half's parts, called by SimResetWindows.
#pragma once

namespace sim {

void ResetTable();
void ResetQueue();
void ResetMessageBoxes();
void ResetHelp();
void ResetGdi();
void ResetResources();

}  // namespace sim
