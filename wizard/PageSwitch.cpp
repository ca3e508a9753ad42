#include "wizard/PageSwitch.h"

bool ShowPage(CWnd& page) {
  // ShowWindow tells only what the page was before, not whether it worked.
  page.ShowWindow(SW_SHOW);
  return page.IsWindowVisible() != FALSE;
}

bool SwitchPage(CWnd& current, CWnd& next) {
  if (!ShowPage(next)) return false;
  current.ShowWindow(SW_HIDE);
  return true;
}
