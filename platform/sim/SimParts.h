// Reset hooks of the stand-in's parts, called by SimReset in this order.
#pragma once

void SimResetWindows();
void SimResetRegistry();
void SimResetFiles();
void SimResetModules();
void SimResetCodePage();
