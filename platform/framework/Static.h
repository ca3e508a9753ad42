// CStatic: a static control of a dialog, bound by DDX_Control.
#pragma once

#include "platform/framework/Wnd.h"

class CStatic : public CWnd {};
