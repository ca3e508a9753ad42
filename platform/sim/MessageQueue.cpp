// The thread's message queue: posted messages in order, then WM_QUIT (kept
// as a flag, as Windows keeps it), then WM_PAINT for windows still to be
// painted, then WM_TIMER. SendMessage is a direct call.
#include <deque>
#include <string>
#include <vector>

#include "platform/sim/Diagnostics.h"
#include "platform/sim/Faults.h"
#include "platform/sim/Focus.h"
#include "platform/sim/MessageQueue.h"
#include "platform/sim/WindowParts.h"
#include "platform/sim/WindowProcs.h"
#include "platform/sim/WindowTable.h"

using sim::Find;
using sim::FindOrFail;
using sim::Window;

namespace {

// No interval is kept: due is set for all timers at once by Wait and cleared when the WM_TIMER is
// taken. A null hwnd marks a thread timer.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  TIMERPROC proc;
  bool due;
};

struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  // A made-up clock: each posted message adds 1 and each wait adds 10, so message times do not
  // depend on how fast a test runs.
  DWORD time = 0;
  std::vector<Timer> timers;
  UINT_PTR nextTimerId = 0x7FF0;
};

Queue& Q() {
  static Queue q;
  return q;
}
// A window that takes WM_PAINT this often without validating would make
// every pump spin for ever; it is reported and left alone instead.
constexpr int kPaintRepeatLimit = 100;

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool InRange(UINT message, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

// A window as filter also lets through messages for its descendants. The value -1 lets through
// only messages that have no window.
bool ForWindow(HWND msgWnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return msgWnd == nullptr;
  return msgWnd == filter || sim::IsDescendant(filter, msgWnd);
}

// Gives the first matching window that needs painting, but leaves needsPaint set. WM_PAINT thus
// comes again on the next call until the window is validated, even after a call that removes
// messages.
bool NextPaint(HWND filter, UINT min, UINT max, MSG* out) {
  if (!InRange(WM_PAINT, min, max)) return false;
  for (HWND h : sim::AllWindows()) {
    Window* w = Find(h);
    if (!w->needsPaint || !ForWindow(h, filter)) continue;
    if (!sim::VisibleChain(h)) continue;
    // Looks that do not remove count as well. With no reset in between, the first 100 calls return
    // the message and the 101st reports the window and clears its flag.
    if (++w->paintRepeats > kPaintRepeatLimit) {
      const std::string caption = w->text;
      w->needsPaint = false;
      w->paintRepeats = 0;
      sim::Diagnose(("window \"" + caption +
                     "\" takes WM_PAINT without painting: every message loop would spin")
                        .c_str());
      continue;
    }
    *out = MSG{h, WM_PAINT, 0, 0, Q().time, POINT{0, 0}};
    return true;
  }
  return false;
}

// Tries the sources in order of priority, and one whose messages the filter rejects falls through
// to the next. Without remove, the posted message, the quit flag or the due timer stays for the
// next call.
bool Take(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  Queue& q = Q();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!ForWindow(it->hwnd, filter) || !InRange(it->message, min, max)) continue;
    *out = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  // The window filter is not asked here: WM_QUIT belongs to the thread and reaches even a loop
  // that waits on one window.
  if (q.quit && InRange(WM_QUIT, min, max)) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, q.time, POINT{0, 0}};
    if (remove) q.quit = false;
    return true;
  }
  if (NextPaint(filter, min, max, out)) return true;
  if (!InRange(WM_TIMER, min, max)) return false;
  for (Timer& t : q.timers) {
    if (!t.due || !ForWindow(t.hwnd, filter)) continue;
    *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), q.time, POINT{0, 0}};
    // Only this timer is used up; others that are due stay so and come out in later calls.
    if (remove) t.due = false;
    return true;
  }
  return false;
}

// Time passes: every timer falls due.
bool Wait() {
  // With nothing queued and no timers, no wait could bring a message, so the caller is told
  // instead of being left to hang.
  if (Q().timers.empty()) return false;
  Q().time += 10;
  for (Timer& t : Q().timers) t.due = true;
  return true;
}

}  // namespace

namespace sim {

// Timers go along with the posted messages, so that nothing taken from the queue later names this
// window. A pending quit stays.
void DropMessagesFor(HWND h) {
  auto& p = Q().posted;
  for (auto it = p.begin(); it != p.end();) it = it->hwnd == h ? p.erase(it) : it + 1;
  auto& t = Q().timers;
  for (auto it = t.begin(); it != t.end();) it = it->hwnd == h ? t.erase(it) : it + 1;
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

// Sets a flag and queues nothing, so messages already posted are still handed out first, and a
// second call merely replaces the exit code.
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
  // Time moves on only when the first Take finds nothing, so timers never overtake other work. The
  // second Take can still fail, when the filter shuts out every timer.
  if (!Take(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true) &&
      !(Wait() && Take(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true))) {
    sim::Diagnose("GetMessage would block for ever: nothing is posted and no timer is set");
    SetLastError(ERROR_TIMEOUT);
    return -1;
  }
  return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

// Never calls Wait, so a loop that only peeks does not make a timer fall due.
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  // Counted like the faultable calls, so a test can tell how often the
  // queue was looked at.
  if (SimFaultHit("PeekMessageA", nullptr) || !lpMsg) return FALSE;
  return Take(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE
                                                                                        : FALSE;
}

// The character of the keys the dialog manager knows, posted as Windows
// posts it.
BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  const WPARAM vk = lpMsg->wParam;
  const int ch = vk == VK_RETURN ? '\r' : vk == VK_ESCAPE ? 0x1B : vk == VK_TAB ? '\t' : 0;
  if (ch) {
    const UINT msg = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Goes to the back of the queue, behind messages that were posted before the key was
    // translated.
    Q().posted.push_back(
        MSG{lpMsg->hwnd, msg, static_cast<WPARAM>(ch), lpMsg->lParam, ++Q().time, lpMsg->pt});
  }
  // TRUE for any key-down message, even when the key has no character here and nothing was posted.
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  // Comes before the window checks, since a thread timer has a callback but no window.
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
    return 0;
  }
  if (!lpMsg->hwnd) return 0;  // thread messages have no window to go to
  Window* w = FindOrFail(lpMsg->hwnd);
  if (!w) return 0;
  return sim::CallProc(*w, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT, TIMERPROC lpTimerFunc) {
  if (hWnd && !FindOrFail(hWnd)) return 0;
  Queue& q = Q();
  // Setting a timer again with the same window and id replaces its callback and drops a tick not
  // yet taken, rather than adding a second timer.
  for (Timer& t : q.timers)
    if (t.hwnd == hWnd && t.id == nIDEvent) {
      t.proc = lpTimerFunc;
      t.due = false;
      return hWnd ? 1 : t.id;
    }
  // A thread timer gets an id of its own.
  const UINT_PTR id = hWnd ? nIDEvent : q.nextTimerId++;
  q.timers.push_back(Timer{hWnd, id, lpTimerFunc, false});
  // A window timer may have the id 0, which as a result would read as failure, so success is
  // reported as 1. A thread timer returns its new id, which KillTimer needs.
  return hWnd ? 1 : id;
}

// The due flag lives in the timer, so a tick not yet taken vanishes with it.
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto& t = Q().timers;
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it->hwnd == hWnd && it->id == uIDEvent) {
      t.erase(it);
      return TRUE;
    }
  return FALSE;
}
