/*
 * Scales a bold font to the page's vertical resolution and sets it on the title.
 */
#include "wizard/TitleFont.h"

void MakeTitleFont(CWnd& rPage, CFont& rFont, CStatic& rTitle) {
  int dpi;
  {
    CClientDC dc(&rPage);
    dpi = dc.GetDeviceCaps(LOGPIXELSY);
  }
  // Negative: matched by character height, not cell height.
  int height = ::MulDiv(10, -dpi, 72);
  // At 96 dpi the height is -13.
  rFont.Attach(::CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_CHARACTER_PRECIS | CLIP_STROKE_PRECIS, PROOF_QUALITY,
                             VARIABLE_PITCH | FF_SWISS, "Arial"));
  // The control only borrows the handle, so rFont must outlive its use.
  rTitle.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(rFont.GetSafeHandle()), TRUE);
}
