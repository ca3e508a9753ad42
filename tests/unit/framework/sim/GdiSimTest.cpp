// The device contexts the framework's wrappers take are given back: only
// the stand-in counts what is left open.
#include <gtest/gtest.h>

#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/sim/Control.h"
#include "resources/resource.h"

TEST(GdiWrappersOnSim, DeviceContextsAndFontsAreGivenBack) {
  SimReset();
  {
    CDialog dlg(IDD_READY);
    ASSERT_TRUE(dlg.Create(IDD_READY));
    CFont font;
    font.Attach(CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 3, 2, 0x22, "Arial"));
    CClientDC dc(&dlg);
    EXPECT_EQ(1, SimOpenDCs());
    EXPECT_EQ(1, SimLiveFonts());
  }
  EXPECT_EQ(0, SimOpenDCs());
  EXPECT_EQ(0, SimLiveFonts());
  SimReset();
}
