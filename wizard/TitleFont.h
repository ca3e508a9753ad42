// The bold title of a page: a ten-point Arial made for the page's own
// screen resolution and given to the title control only.
#pragma once

#include "platform/framework/Gdi.h"
#include "platform/framework/Static.h"

// Makes the font into rFont (left empty when the font cannot be made) and
// gives it to rTitle.
void MakeTitleFont(CWnd& rPage, CFont& rFont, CStatic& rTitle);
