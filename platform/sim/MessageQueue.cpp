// The thread's message queue: posted messages in order, then WM_QUIT (kept
// as a flag, as Windows keeps it), then WM_PAINT for windows still to be
// painted. SendMessage is a direct call.
#include <cstdio>
#include <deque>
#include <functional>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/Focus.h"
#include "platform/sim/MessageQueue.h"
#include "platform/sim/WindowParts.h"
#include "platform/sim/WindowProcs.h"
#include "platform/sim/WindowTable.h"

using sim::Find;
using sim::FindOrFail;
using sim::Window;

namespace {

struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  DWORD time = 0;
  int peekCount = 0;
  std::function<bool()> idleHook;
  std::function<void(int)> peekHook;
};

Queue& Q() {
  static Queue q;
  return q;
}

// A window that takes WM_PAINT this often without validating would make
// every pump spin for ever; it is reported and left alone instead.
constexpr int kPaintRepeatLimit = 100;

bool InRange(UINT message, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

bool ForWindow(HWND msgWnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return msgWnd == nullptr;
  return msgWnd == filter || sim::IsDescendant(filter, msgWnd);
}

bool NextPaint(HWND filter, UINT min, UINT max, MSG* out) {
  if (!InRange(WM_PAINT, min, max)) return false;
  for (HWND h : sim::AllWindows()) {
    Window* w = Find(h);
    if (!w->needsPaint || !ForWindow(h, filter)) continue;
    if (!sim::VisibleChain(h)) continue;
    if (++w->paintRepeats > kPaintRepeatLimit) {
      std::fprintf(stderr, "stand-in: window %p takes WM_PAINT without painting\n",
                   static_cast<void*>(h));
      w->needsPaint = false;
      w->paintRepeats = 0;
      continue;
    }
    *out = MSG{h, WM_PAINT, 0, 0, Q().time, POINT{0, 0}};
    return true;
  }
  return false;
}

bool Take(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  Queue& q = Q();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!ForWindow(it->hwnd, filter) || !InRange(it->message, min, max)) continue;
    *out = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  if (q.quit && InRange(WM_QUIT, min, max)) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, q.time, POINT{0, 0}};
    if (remove) q.quit = false;
    return true;
  }
  return NextPaint(filter, min, max, out);
}

}  // namespace

namespace sim {

void DropMessagesFor(HWND h) {
  auto& p = Q().posted;
  for (auto it = p.begin(); it != p.end();) it = it->hwnd == h ? p.erase(it) : it + 1;
}

void ResetQueue() { Q() = Queue{}; }

}  // namespace sim

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindOrFail(hWnd);
  if (!w) return 0;
  return sim::CallProc(*w, Msg, wParam, lParam);
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd && !FindOrFail(hWnd)) return FALSE;
  Queue& q = Q();
  q.posted.push_back(MSG{hWnd, Msg, wParam, lParam, ++q.time, POINT{0, 0}});
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  Q().quit = true;
  Q().quitCode = nExitCode;
}

BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !FindOrFail(hWnd)) return -1;
  // An idle hook that keeps saying "more" without ever posting would hang
  // just the same; it gets a generous but finite number of turns.
  for (int idleTurns = 0; idleTurns < 100000; ++idleTurns) {
    if (Take(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true))
      return lpMsg->message == WM_QUIT ? FALSE : TRUE;
    std::function<bool()> hook = Q().idleHook;
    if (!hook || !hook()) break;
  }
  std::fprintf(stderr, "stand-in: GetMessage would block forever\n");
  SetLastError(ERROR_TIMEOUT);
  return -1;
}

BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  const int count = ++Q().peekCount;
  if (std::function<void(int)> hook = Q().peekHook) hook(count);
  if (!lpMsg) return FALSE;
  return Take(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE
                                                                                        : FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  const WPARAM vk = lpMsg->wParam;
  int ch = 0;
  if (vk == VK_RETURN)
    ch = '\r';
  else if (vk == VK_ESCAPE)
    ch = 0x1B;
  else if (vk == VK_TAB)
    ch = '\t';
  else if (vk == VK_BACK)
    ch = '\b';
  else if (vk == VK_SPACE)
    ch = ' ';
  else if (vk >= '0' && vk <= '9')
    ch = static_cast<int>(vk);
  else if (vk >= 'A' && vk <= 'Z')
    ch = static_cast<int>(vk - 'A' + 'a');
  if (ch) {
    // The character comes next, ahead of anything posted meanwhile.
    const UINT msg = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    Q().posted.push_front(
        MSG{lpMsg->hwnd, msg, static_cast<WPARAM>(ch), lpMsg->lParam, lpMsg->time, lpMsg->pt});
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg || !lpMsg->hwnd) return 0;  // thread messages have no window to go to
  Window* w = FindOrFail(lpMsg->hwnd);
  if (!w) return 0;
  return sim::CallProc(*w, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// --- control API -------------------------------------------------------

void SimSetIdleHook(std::function<bool()> hook) { Q().idleHook = std::move(hook); }
void SimSetPeekHook(std::function<void(int)> hook) { Q().peekHook = std::move(hook); }

int SimPumpMessages() {
  int dispatched = 0;
  MSG m;
  while (dispatched < 1000000 && Take(&m, nullptr, 0, 0, false)) {
    if (m.message == WM_QUIT) break;
    Take(&m, nullptr, 0, 0, true);
    TranslateMessage(&m);
    DispatchMessageA(&m);
    ++dispatched;
  }
  return dispatched;
}

size_t SimQueuedMessageCount() { return Q().posted.size(); }

bool SimQuitPending(int* exitCode) {
  if (Q().quit && exitCode) *exitCode = Q().quitCode;
  return Q().quit;
}

bool SimClick(HWND dialog, int controlId) {
  // Looked up without GetDlgItem: the test's probing leaves the last error alone.
  Window* d = Find(dialog);
  HWND c = nullptr;
  if (d)
    for (HWND child : d->children)
      if (Find(child)->id == controlId) {
        c = child;
        break;
      }
  if (!c || !sim::VisibleChain(c) || !sim::EnabledChain(c)) return false;
  return PostMessageA(c, BM_CLICK, 0, 0) != FALSE;
}

bool SimCloseRequest(HWND hwnd) {
  if (!Find(hwnd) || !sim::VisibleChain(hwnd) || !sim::EnabledChain(hwnd)) return false;
  return PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

namespace {

bool PostKey(HWND dialog, int vk, UINT down, UINT up) {
  Window* d = Find(dialog);
  if (!d || !sim::VisibleChain(dialog) || !sim::EnabledChain(dialog)) return false;
  HWND target = dialog;
  HWND focus = sim::FocusWindow();
  if (focus && (focus == dialog || sim::IsDescendant(dialog, focus)))
    target = focus;
  else if (d->lastFocus && Find(d->lastFocus))
    target = d->lastFocus;
  const WPARAM key = static_cast<WPARAM>(vk);
  // Bit 29 of lParam: the Alt key is down.
  const LPARAM alt = down == WM_SYSKEYDOWN ? 0x20000000 : 0;
  PostMessageA(target, down, key, 1 | alt);
  PostMessageA(target, up, key, static_cast<LPARAM>(0xC0000001u) | alt);
  return true;
}

}  // namespace

bool SimPressKey(HWND dialog, int vk) { return PostKey(dialog, vk, WM_KEYDOWN, WM_KEYUP); }

bool SimPressAltKey(HWND dialog, int vk) { return PostKey(dialog, vk, WM_SYSKEYDOWN, WM_SYSKEYUP); }
