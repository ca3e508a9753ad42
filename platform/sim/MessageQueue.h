// What the window part asks of the message queue (MessageQueue.cpp).
#pragma once

#include "platform/sim/Win32Window.h"

namespace sim {

// Drops the posted messages of a window that goes.
void DropMessagesFor(HWND h);

}  // namespace sim
