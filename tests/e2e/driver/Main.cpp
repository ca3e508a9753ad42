// Drives the real QuillmarkSetup.exe the way a person would, one step at a
// time, and stops at the first step that does not hold. Every wait is
// bounded; when one runs out, the product is ended so the suite goes on.
//
//   qm_driver [--timeout SECONDS] STEP...
//     start EXE CURRENT-FOLDER   start the product there
//     page NAME                  welcome|ready|done is the one visible page,
//                                with every control as it should be
//     samepos                    the visible page stands where the first did
//     click ID                   click an enabled button of the visible page
//     close                      ask the visible page to close (close box); done
//                                once the page has handled it
//     box TEXT                   a "Waring" box owned by the ready page says
//                                exactly TEXT; press its OK
//     boxprefix TEXT             the same, the text starting with TEXT
//     nopage MS                  no page visible and the product running,
//                                for MS milliseconds
//     nowindows                  no page window exists any more
//     idle MS                    the product used no CPU for MS milliseconds
//     exit                       the product ends by itself: waited for while it
//                                uses CPU, up to 15 timeouts; idle, up to 6
//     exitcode N                 the product ends by itself with exit code N
//     result                     wait for the done page or a warning box; say
//                                which ("result done", or "result box TEXT"
//                                then "result caption CAPTION") and press
//                                the box's OK
//     finish                     end the wizard from the done page (Finish) or
//                                the ready page (Cancel) and wait for the exit
//     shot FILE.bmp              picture of the visible page, caption included
//     wow64 yes|no               the product runs under WoW64, or not
//     toggle N                   from the ready page, Back then Next N times,
//                                each click answered before the next
//     stack NAME                 print "stack NAME USED RESERVED": the bytes
//                                of its stack the product's main thread has
//                                used so far, and the size of that stack
//     deeper BYTES               wait until the product's stack use is BYTES
//                                beyond the last one read (a new walk has
//                                gone deep), then print it as "stack deeper"
//     settle MS                  wait until the product's stack use has not grown
//                                for MS milliseconds (the newest walk is as
//                                deep as it goes), then print it as "stack settled"
//     hold FILE                  open FILE for reading and share nothing, as a
//                                running AutoCAD holds its add-in
//     release                    close the file held
//     sleep MS
//   qm_driver ls FOLDER          names in the order the file system lists them
//   qm_driver platform           the Windows version, WoW64, the ANSI code page
#include "PageCheck.h"
#include "Platform.h"
#include "Product.h"
#include "Screenshot.h"
#include "StackUse.h"
#include "Toggle.h"
#include "Windows.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const DWORD kPollMs = 50;

class Driver {
 public:
  explicit Driver(DWORD timeoutMs) : timeoutMs_(timeoutMs), begin_(GetTickCount()) {}

  // Runs the steps; returns the process exit code for the driver.
  int Run(int argc, char** argv, int first);

 private:
  bool Step(const std::string& step, std::vector<std::string>& args);
  bool Fail(const std::string& reason);
  // Fail, saying how and when the product ended.
  bool Gone(const std::string& reason);

  bool WaitPage(const std::string& name);
  bool SamePosition();
  bool Click(int id);
  bool Close();
  bool Box(const std::string& text, bool prefix);
  bool NoPage(DWORD ms);
  bool NoWindows();
  bool Idle(DWORD ms);
  bool Exit(long expected = -1);
  bool Result();
  bool Finish();
  bool Shot(const std::string& path);
  bool Wow64(const std::string& expected);
  bool Toggle(int times);
  bool Stack(const std::string& name);
  bool Deeper(SIZE_T bytes);
  bool Settle(DWORD quietMs);
  bool Hold(const std::string& file);
  bool Release();

  DWORD timeoutMs_;
  DWORD begin_;
  Product product_;
  HWND current_ = nullptr;  // the page last seen visible
  std::map<std::string, HWND> pages_;
  SIZE_T lastStack_ = 0;
  bool havePosition_ = false;
  RECT firstPosition_{};
  HANDLE held_ = INVALID_HANDLE_VALUE;
};

bool TimedOut(DWORD start, DWORD limit) { return GetTickCount() - start > limit; }

int Driver::Run(int argc, char** argv, int first) {
  std::vector<std::string> args(argv + first, argv + argc);
  while (!args.empty()) {
    std::string step = args.front();
    args.erase(args.begin());
    if (!Step(step, args)) {
      product_.Terminate();
      return 1;
    }
  }
  return 0;
}

bool Driver::Fail(const std::string& reason) {
  std::printf("FAIL %s\n", reason.c_str());
  std::fflush(stdout);
  return false;
}

bool Driver::Gone(const std::string& reason) {
  return Fail(reason + " (" + product_.EndNote() + ")");
}

bool Driver::Step(const std::string& step, std::vector<std::string>& args) {
  auto take = [&](std::string& out) {
    if (args.empty()) return false;
    out = args.front();
    args.erase(args.begin());
    return true;
  };
  std::string a, b;
  bool ok = false;
  std::string shown = step;
  if (step == "start" && take(a) && take(b)) {
    shown += " " + a;
    ok = product_.Start(a, b) || Fail("cannot start " + a);
  } else if (step == "page" && take(a)) {
    shown += " " + a;
    ok = WaitPage(a);
  } else if (step == "samepos") {
    ok = SamePosition();
  } else if (step == "click" && take(a)) {
    shown += " " + a;
    ok = Click(std::atoi(a.c_str()));
  } else if (step == "close") {
    ok = Close();
  } else if ((step == "box" || step == "boxprefix") && take(a)) {
    shown += " \"" + a + "\"";
    ok = Box(a, step == "boxprefix");
  } else if (step == "nopage" && take(a)) {
    ok = NoPage(DWORD(std::atoi(a.c_str())));
  } else if (step == "nowindows") {
    ok = NoWindows();
  } else if (step == "idle" && take(a)) {
    ok = Idle(DWORD(std::atoi(a.c_str())));
  } else if (step == "exit") {
    ok = Exit();
  } else if (step == "exitcode" && take(a)) {
    shown += " " + a;
    ok = Exit(std::atol(a.c_str()));
  } else if (step == "result") {
    ok = Result();
  } else if (step == "finish") {
    ok = Finish();
  } else if (step == "shot" && take(a)) {
    shown += " " + a;
    ok = Shot(a);
  } else if (step == "wow64" && take(a)) {
    shown += " " + a;
    ok = Wow64(a);
  } else if (step == "toggle" && take(a)) {
    shown += " " + a;
    ok = Toggle(std::atoi(a.c_str()));
  } else if (step == "stack" && take(a)) {
    shown += " " + a;
    ok = Stack(a);
  } else if (step == "deeper" && take(a)) {
    shown += " " + a;
    ok = Deeper(SIZE_T(std::atol(a.c_str())));
  } else if (step == "settle" && take(a)) {
    shown += " " + a;
    ok = Settle(DWORD(std::atoi(a.c_str())));
  } else if (step == "hold" && take(a)) {
    shown += " " + a;
    ok = Hold(a);
  } else if (step == "release") {
    ok = Release();
  } else if (step == "sleep" && take(a)) {
    Sleep(DWORD(std::atoi(a.c_str())));
    ok = true;
  } else {
    return Fail("bad step: " + step);
  }
  if (ok) {
    std::printf("ok   %6.2fs %s\n", (GetTickCount() - begin_) / 1000.0, shown.c_str());
    std::fflush(stdout);
  }
  return ok;
}

bool Driver::WaitPage(const std::string& name) {
  DWORD start = GetTickCount();
  std::string seen = "none";
  int overlaps = 0;
  for (;;) {
    if (!product_.Running()) return Gone("page " + name + ": the product has ended");
    std::vector<HWND> visible = VisiblePages(product_.Id());
    // The pages are looked at one by one, so a swap that happens between
    // two looks shows both; only an overlap that lasts is one.
    overlaps = visible.size() > 1 ? overlaps + 1 : 0;
    if (overlaps >= 5) return Fail("page " + name + ": more than one page visible");
    if (visible.size() == 1) {
      seen = PageName(visible[0]);
      if (seen == name && VisibleBoxes(product_.Id()).empty()) break;
    } else {
      seen = "none";
    }
    if (TimedOut(start, timeoutMs_)) return Fail("page " + name + ": visible page is " + seen);
    Sleep(kPollMs);
  }
  HWND page = VisiblePages(product_.Id()).front();
  // A page is created once; showing it again must not make a new window.
  auto known = pages_.find(name);
  if (known != pages_.end() && known->second != page)
    return Fail("page " + name + ": a new window, not the page shown before");
  pages_[name] = page;
  current_ = page;
  bool ok = true;
  for (const std::string& problem : CheckPage(page, name))
    ok = Fail("page " + name + ": " + problem);
  return ok;
}

bool Driver::SamePosition() {
  RECT rect;
  if (!current_ || !GetWindowRect(current_, &rect)) return Fail("samepos: no page");
  if (!havePosition_) {
    firstPosition_ = rect;
    havePosition_ = true;
    return true;
  }
  if (std::memcmp(&rect, &firstPosition_, sizeof rect) != 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "samepos: page at %ld,%ld %ldx%ld, first at %ld,%ld %ldx%ld", rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, firstPosition_.left,
                  firstPosition_.top, firstPosition_.right - firstPosition_.left,
                  firstPosition_.bottom - firstPosition_.top);
    return Fail(buffer);
  }
  return true;
}

bool Driver::Click(int id) {
  if (!current_ || !IsWindowVisible(current_)) return Fail("click: no visible page");
  HWND button = GetDlgItem(current_, id);
  if (!button) return Fail("click: no control " + std::to_string(id));
  // A posted click would reach a disabled button; a person's would not.
  if (!IsWindowEnabled(button))
    return Fail("click: control " + std::to_string(id) + " is disabled");
  PostClick(button);
  return true;
}

bool Driver::Close() {
  if (!current_) return Fail("close: no page");
  // Sent, not posted: when the step is done the page has handled it, so the
  // next step sees its outcome, not the page from before it.
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutA(current_, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, timeoutMs_, &answer))
    return true;
  // A close that ends the program may take the page before it answers.
  return !product_.Running() || Fail("close: the page did not answer");
}

bool Driver::Box(const std::string& text, bool prefix) {
  DWORD start = GetTickCount();
  HWND box = nullptr;
  while (!box) {
    if (!product_.Running()) return Gone("box: the product has ended");
    std::vector<HWND> boxes = VisibleBoxes(product_.Id());
    if (!boxes.empty())
      box = boxes.front();
    else if (TimedOut(start, timeoutMs_))
      return Fail("box: no message box appeared");
    else
      Sleep(kPollMs);
  }
  bool ok = true;
  if (WindowText(box) != kWarningCaption) ok = Fail("box: caption \"" + WindowText(box) + "\"");
  HWND owner = GetWindow(box, GW_OWNER);
  auto ready = pages_.find("ready");
  if (ready == pages_.end() || owner != ready->second)
    ok = Fail("box: not owned by the ready page");
  if (!VisiblePages(product_.Id()).empty()) ok = Fail("box: a page is visible beside the box");
  std::string said;
  HWND okButton = nullptr;
  int buttons = 0;
  for (HWND control : Children(box)) {
    std::string cls = ClassName(control);
    if (cls == "Static" && !WindowText(control).empty()) said = WindowText(control);
    if (cls == "Button" && IsWindowVisible(control)) {
      ++buttons;
      if (GetDlgCtrlID(control) == IDOK) okButton = control;
    }
  }
  bool matches = prefix ? said.compare(0, text.size(), text) == 0 : said == text;
  if (!matches) ok = Fail("box: says \"" + said + "\"");
  if (buttons != 1 || !okButton) ok = Fail("box: not a box with one OK button");
  if (!ok) return false;
  std::printf("     box says \"%s\"\n", said.c_str());
  PostClick(okButton);
  while (IsWindow(box) && IsWindowVisible(box)) {
    if (TimedOut(start, 2 * timeoutMs_)) return Fail("box: OK did not close it");
    Sleep(kPollMs);
  }
  return true;
}

bool Driver::NoPage(DWORD ms) {
  DWORD start = GetTickCount();
  // The page that was clicked may still show for a moment.
  while (!VisiblePages(product_.Id()).empty()) {
    if (TimedOut(start, timeoutMs_)) return Fail("nopage: a page is still visible");
    Sleep(kPollMs);
  }
  DWORD held = GetTickCount();
  while (!TimedOut(held, ms)) {
    if (!product_.Running()) return Gone("nopage: the product ended already");
    if (!VisiblePages(product_.Id()).empty())
      return Fail("nopage: a page became visible: " + PageName(VisiblePages(product_.Id())[0]));
    if (!VisibleBoxes(product_.Id()).empty()) return Fail("nopage: a message box appeared");
    Sleep(kPollMs);
  }
  return true;
}

bool Driver::NoWindows() {
  DWORD start = GetTickCount();
  for (;;) {
    // A program that has ended has no windows either; whether it must
    // still run is for the next step to say.
    if (!product_.Running()) return true;
    bool pageLeft = false;
    for (HWND dialog : DialogsOf(product_.Id()))
      pageLeft = pageLeft || WindowText(dialog) == kWizardCaption;
    if (!pageLeft) return true;
    if (TimedOut(start, timeoutMs_)) return Fail("nowindows: page windows still exist");
    Sleep(kPollMs);
  }
}

bool Driver::Idle(DWORD ms) {
  DWORD start = GetTickCount();
  ULONGLONG last = product_.CpuTime();
  DWORD quietSince = GetTickCount();
  for (;;) {
    Sleep(kPollMs);
    if (!product_.Running()) return Gone("idle: the product has ended");
    ULONGLONG now = product_.CpuTime();
    if (now != last) {
      last = now;
      quietSince = GetTickCount();
    } else if (TimedOut(quietSince, ms)) {
      return true;
    }
    if (TimedOut(start, 6 * timeoutMs_)) return Fail("idle: the product stays busy");
  }
}

bool Driver::Exit(long expected) {
  DWORD code = 0;
  // A walk still going on is work, not a hang: on a busy machine the walks
  // left after Finish take minutes. The wait gives up when the product has
  // used no CPU for 6 timeouts, or after 15 in all.
  const DWORD start = GetTickCount();
  ULONGLONG last = product_.CpuTime();
  DWORD quietSince = start;
  while (!product_.WaitExit(kPollMs * 10, &code)) {
    const ULONGLONG now = product_.CpuTime();
    if (now != last) {
      last = now;
      quietSince = GetTickCount();
    } else if (TimedOut(quietSince, 6 * timeoutMs_)) {
      return Fail("exit: the product is still running, idle");
    }
    if (TimedOut(start, 15 * timeoutMs_)) return Fail("exit: the product is still running, busy");
  }
  // An exit by a fault shows as an NTSTATUS such as 0xC0000005.
  if (code >= 0xC0000000u) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "exit: the product crashed, status 0x%08lX", code);
    return Fail(buffer);
  }
  if (expected >= 0 && code != static_cast<DWORD>(expected)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "exit: code %lu, not %ld", code, expected);
    return Fail(buffer);
  }
  return true;
}

bool Driver::Result() {
  DWORD start = GetTickCount();
  for (;;) {
    if (!product_.Running()) return Gone("result: the product has ended");
    if (!VisibleBoxes(product_.Id()).empty()) {
      HWND box = VisibleBoxes(product_.Id()).front();
      std::string said;
      for (HWND control : Children(box))
        if (ClassName(control) == "Static" && !WindowText(control).empty())
          said = WindowText(control);
      std::printf("result box %s\n", said.c_str());
      std::printf("result caption %s\n", WindowText(box).c_str());
      HWND okButton = GetDlgItem(box, IDOK);
      if (!okButton) return Fail("result: the box has no OK button");
      PostClick(okButton);
      return true;
    }
    std::vector<HWND> visible = VisiblePages(product_.Id());
    if (visible.size() == 1 && PageName(visible[0]) == "done") {
      std::printf("result done\n");
      return true;
    }
    if (TimedOut(start, timeoutMs_)) return Fail("result: neither the done page nor a box");
    Sleep(kPollMs);
  }
}

bool Driver::Hold(const std::string& file) {
  if (held_ != INVALID_HANDLE_VALUE) return Fail("hold: a file is held already");
  held_ = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  if (held_ == INVALID_HANDLE_VALUE) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " (error %lu)", GetLastError());
    return Fail("hold: cannot open " + file + buffer);
  }
  return true;
}

bool Driver::Release() {
  if (held_ == INVALID_HANDLE_VALUE) return Fail("release: no file is held");
  CloseHandle(held_);
  held_ = INVALID_HANDLE_VALUE;
  return true;
}

bool Driver::Finish() {
  DWORD start = GetTickCount();
  for (;;) {
    if (!product_.Running()) return Gone("finish: the product has ended");
    std::vector<HWND> visible = VisiblePages(product_.Id());
    if (visible.size() == 1 && VisibleBoxes(product_.Id()).empty()) {
      std::string name = PageName(visible[0]);
      if (name == "done" || name == "ready") {
        current_ = visible[0];
        if (!Click(name == "done" ? IDOK : IDCANCEL)) return false;
        return Exit();
      }
    }
    if (TimedOut(start, timeoutMs_))
      return Fail("finish: neither the done nor the ready page is visible");
    Sleep(kPollMs);
  }
}

bool Driver::Shot(const std::string& path) {
  if (!current_) return Fail("shot: no page");
  // Give the page a moment to finish painting after it was shown.
  Sleep(400);
  return SaveWindowPicture(current_, path) || Fail("shot: could not save " + path);
}

bool Driver::Wow64(const std::string& expected) {
  if (expected != "yes" && expected != "no") return Fail("wow64: say yes or no, not " + expected);
  if (!product_.Running()) return Fail("wow64: the product is not running");
  std::string seen = RunsUnderWow64(product_.Handle()) ? "yes" : "no";
  return seen == expected || Fail("wow64: the product runs under WoW64: " + seen);
}

bool Driver::Toggle(int times) {
  std::string why;
  if (!product_.Running()) return Fail("toggle: the product is not running");
  return ToggleBackNext(product_.Id(), times, timeoutMs_, &why) || Fail("toggle: " + why);
}

bool Driver::Stack(const std::string& name) {
  if (!product_.Running()) return Fail("stack: the product is not running");
  StackUse use{};
  std::string why;
  if (!ReadStackUse(product_.Handle(), product_.MainThread(), &use, &why))
    return Fail("stack: " + why);
  std::printf("stack %s %lu %lu\n", name.c_str(), static_cast<unsigned long>(use.used),
              static_cast<unsigned long>(use.reserved));
  lastStack_ = use.used;
  return true;
}

bool Driver::Deeper(SIZE_T bytes) {
  const DWORD start = GetTickCount();
  const SIZE_T goal = lastStack_ + bytes;
  for (;;) {
    if (!product_.Running()) return Gone("deeper: the product has ended");
    StackUse use{};
    std::string why;
    if (!ReadStackUse(product_.Handle(), product_.MainThread(), &use, &why))
      return Fail("deeper: " + why);
    if (use.used >= goal) return Stack("deeper");
    if (TimedOut(start, timeoutMs_))
      return Fail("deeper: the stack stays at " + std::to_string(use.used) + " bytes");
    Sleep(2);
  }
}

bool Driver::Settle(DWORD quietMs) {
  const DWORD start = GetTickCount();
  SIZE_T deepest = 0;
  DWORD since = start;
  for (;;) {
    if (!product_.Running()) return Gone("settle: the product has ended");
    StackUse use{};
    std::string why;
    if (!ReadStackUse(product_.Handle(), product_.MainThread(), &use, &why))
      return Fail("settle: " + why);
    if (use.used > deepest) {
      deepest = use.used;
      since = GetTickCount();
    } else if (GetTickCount() - since >= quietMs) {
      return Stack("settled");
    }
    if (TimedOut(start, timeoutMs_))
      return Fail("settle: the stack still grows at " + std::to_string(use.used) + " bytes");
    Sleep(2);
  }
}

int ListFolder(const char* folder) {
  std::string pattern = std::string(folder) + "\\*";
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return 1;
  do std::printf("%s\n", entry.cFileName);
  while (FindNextFileA(find, &entry));
  FindClose(find);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "ls") == 0) return ListFolder(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "platform") == 0) return ReportPlatform();
  int first = 1;
  DWORD timeoutMs = 20000;
  if (argc >= 3 && std::strcmp(argv[1], "--timeout") == 0) {
    timeoutMs = DWORD(std::atoi(argv[2])) * 1000;
    first = 3;
  }
  Driver driver(timeoutMs);
  return driver.Run(argc, argv, first);
}
