// Moving between pages so that the wizard is never left with none on the
// screen: a page that cannot be shown keeps the user where they were.
#pragma once

#include "platform/framework/Wnd.h"

// Shows the page; true when it is on the screen afterwards.
bool ShowPage(CWnd& page);
// Shows `next` and hides `current` only once `next` is up; true when it is.
bool SwitchPage(CWnd& current, CWnd& next);
