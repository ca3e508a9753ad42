#include "platform/framework/MessageMap.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root table holds the end entry alone, so a search that gets this far finds nothing and,
  // with no base function, stops.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, AfxSig_end, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT nMessage, UINT nCode, UINT nID) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != nMessage) continue;
      // Code and id count for WM_COMMAND alone; other messages match by number.
      if (nMessage == WM_COMMAND && (e->nCode != nCode || e->nID != nID)) continue;
      return e;
    }
  }
  return nullptr;
}

// The two handler shapes the maps hold; the end entry is never found.
LRESULT CCmdTarget::CallEntry(const AFX_MSGMAP_ENTRY* entry) {
  if (entry->nSig == AfxSig_hcurv) return reinterpret_cast<LRESULT>((this->*entry->pfnHcur)());
  (this->*entry->pfn)();
  return 0;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, UINT nCode) {
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, nCode, nID);
  if (!e) return FALSE;
  CallEntry(e);
  return TRUE;
}
