// Message maps: a static table per class, chained to its base class's table.
// A window message or command is looked up from the most derived table down;
// the first matching entry wins.
#pragma once

#include "platform/win32.h"

class CCmdTarget;

// How an entry's handler is called.
enum AfxSig {
  AfxSig_end = 0,
  AfxSig_vv,     // void Handler()
  AfxSig_hcurv,  // HCURSOR Handler()
};

typedef void (CCmdTarget::*AFX_PMSG)();
typedef HCURSOR (CCmdTarget::*AFX_PMSG_HCUR)();

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_...; 0 in the end entry, whose nSig is AfxSig_end
  UINT nCode;     // notification code, for WM_COMMAND
  UINT nID;       // command or control id, for WM_COMMAND
  AfxSig nSig;
  AFX_PMSG pfn;           // AfxSig_vv
  AFX_PMSG_HCUR pfnHcur;  // AfxSig_hcurv
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null at the root
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Anything with a message map: windows and the application object.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;
  // Each class's own (DECLARE_MESSAGE_MAP); the root's table
  // (GetThisMessageMap) only ends the chain, and no object is a bare target.
  virtual const AFX_MSGMAP* GetMessageMap() const = 0;

  // The first entry for the message (and, for WM_COMMAND, code and id) in
  // this object's map chain, or null.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT nMessage, UINT nCode, UINT nID) const;
  // Runs the entry's handler; the result is what the handler gave (0 for void).
  LRESULT CallEntry(const AFX_MSGMAP_ENTRY* entry);
  // Routes a command through this object's map; TRUE when a handler ran.
  BOOL OnCmdMsg(UINT nID, UINT nCode);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
                                                \
 public:                                        \
  const AFX_MSGMAP* GetMessageMap() const override;

// The table lives in a member function, so that the entries can name the
// class's own handlers, protected ones included, through ThisClass.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    static_assert(sizeof(ThisClass) > 0, "");                                       \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, AfxSig_end, nullptr, nullptr }                                                     \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// A handler of a derived class, as a pointer to a member of the base.
#define AFX_VV(fn) static_cast<AFX_PMSG>(fn)
#define AFX_HCURV(fn) static_cast<AFX_PMSG_HCUR>(fn)

#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, 0, (UINT)(id), AfxSig_vv, AFX_VV(memberFxn), nullptr},
#define ON_BN_CLICKED(id, memberFxn) \
  {WM_COMMAND, BN_CLICKED, (UINT)(id), AfxSig_vv, AFX_VV(memberFxn), nullptr},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, AfxSig_vv, AFX_VV(&ThisClass::OnPaint), nullptr},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, AfxSig_vv, AFX_VV(&ThisClass::OnDestroy), nullptr},
#define ON_WM_QUERYDRAGICON() \
  {WM_QUERYDRAGICON, 0, 0, AfxSig_hcurv, nullptr, AFX_HCURV(&ThisClass::OnQueryDragIcon)},
