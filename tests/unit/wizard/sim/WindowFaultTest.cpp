// The wizard with its window calls failing: a page that cannot be made,
// shown, hidden or destroyed, no title font, no icon. Whatever fails, the
// wizard never waits for input with no page on the screen, installs at most
// once, and ends.
//
// The user here acts only when the modal loop waits for input, on the page
// that is up: Next on the welcome page; on the ready page Back the first
// time, then Install It (or Cancel); Finish on the done page. With two pages
// up (one could not be hidden) the one further on is used.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Desktop.h"
#include "FaultCalls.h"
#include "IdleTicks.h"
#include "SimTempDrive.h"
#include "resources/resource.h"
#include "wizard/SetupApp.h"
#include "wizard/WelcomePage.h"

namespace {

const std::string kLoadList = "acad.arx\n";
const std::string kRecord = "\nquillmark.arx\n";

// A fault armed just before the user's action: 'S' before the start, 'N'
// Next, 'B' Back, 'I' Install It, 'C' Cancel, 'F' Finish. nth counts the
// calls from that moment on.
struct Arm {
  char at;
  const char* call;
  const char* subject;
  int nth;
  int count;
};

struct Outcome {
  std::string pages;  // the page at each wait for input: W R D, N none, ? two
  INT_PTR result = 0;
  int records = -1;  // of quillmark.arx appended to ACAD.RX
  int boxes = 0;
  int windowsLeft = -1;
  int openHandles = -1;
  std::map<std::string, int> calls;  // made by the run, by name
  int failed = 0;                    // calls an armed fault failed
};

int Records(const std::string& loadList) {
  if (loadList.compare(0, kLoadList.size(), kLoadList) != 0) return -1;
  int n = 0;
  for (size_t at = kLoadList.size(); at < loadList.size(); at += kRecord.size()) {
    if (loadList.compare(at, kRecord.size(), kRecord) != 0) return -1;
    ++n;
  }
  return n;
}

// One whole run on a fresh stand-in: C:\AutoCAD\acad.exe for the walk to
// find, its load list, one add-in file in the current folder C:\addin.
Outcome RunAsUser(bool cancel, const std::vector<Arm>& arms) {
  Outcome out;
  CSimTempDrive drive("qm-winfault");
  if (drive.Root().empty()) {
    ADD_FAILURE() << "no temporary drive";
    return out;
  }
  drive.PutAcadExe("AutoCAD/acad.exe");
  drive.PutFile("AutoCAD/support/ACAD.RX", kLoadList);
  drive.PutFile("addin/quillmark.arx", "arx");
  SimRegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD\\R16.0");
  SimSetCurrentDirectory("C:\\addin");

  std::vector<bool> armed(arms.size(), false);
  auto armAt = [&](char moment) {
    for (size_t i = 0; i < arms.size(); ++i)
      if (!armed[i] && arms[i].at == moment) {
        armed[i] = true;
        SimFailCall(arms[i].call, arms[i].subject, arms[i].nth, arms[i].count);
      }
  };
  const std::map<std::string, int> before = SimCallCounts();
  const int failedBefore = SimInjectedFailures();
  armAt('S');
  {
    CWelcomePage page;
    bool wentBack = false;
    bool ended = false;
    // At every wait for input: a warning box is answered; else what the
    // user would do next. Nothing to click, a click that should have ended
    // it, or going round: the wait is ended as if it never returned.
    CIdleTicks ticks([&]() -> bool {
      HWND pages[] = {page.m_hWnd, page.ReadyPage.m_hWnd, page.DonePage.m_hWnd};
      for (HWND h : desktop::VisibleDialogs())
        if (h != pages[0] && h != pages[1] && h != pages[2]) {
          desktop::Click(h, IDOK);
          return true;
        }
      int visible = 0;
      int furthest = -1;
      for (int i = 0; i < 3; ++i)
        if (pages[i] && IsWindowVisible(pages[i])) {
          ++visible;
          furthest = i;
        }
      out.pages += visible == 0 ? 'N' : visible > 1 ? '?' : "WRD"[furthest];
      if (visible == 0 || ended || out.pages.size() > 12) {
        if (ended) out.pages += '!';
        PostQuitMessage(0);
        return false;
      }
      int id = IDOK;
      char action = 'N';
      if (furthest == 2) {
        action = 'F';
      } else if (furthest == 1 && !wentBack) {
        action = 'B';
        id = IDC_BACK;
        wentBack = true;
      } else if (furthest == 1) {
        action = cancel ? 'C' : 'I';
        id = cancel ? IDCANCEL : IDOK;
      }
      ended = action == 'F' || action == 'C';
      armAt(action);
      EXPECT_TRUE(desktop::Click(pages[furthest], id)) << action;
      return true;
    });
    theApp.m_pMainWnd = &page;
    out.result = page.DoModal();
    theApp.m_pMainWnd = nullptr;
    ticks.Stop();
    out.boxes = static_cast<int>(SimMessageBoxes().size());
  }
  out.failed = SimInjectedFailures() - failedBefore;
  const std::map<std::string, int> after = SimCallCounts();
  for (const auto& [call, count] : after) {
    auto it = before.find(call);
    const int made = count - (it == before.end() ? 0 : it->second);
    if (made > 0) out.calls[call] = made;
  }
  out.windowsLeft = desktop::WindowCount();
  out.openHandles = SimOpenHandleCount();
  out.records = Records(drive.GetFile("AutoCAD/support/ACAD.RX"));
  return out;
}

struct Row {
  const char* what;
  bool cancel;
  std::vector<Arm> arms;
  std::string pages;
  INT_PTR result;
  int records;
  int boxes;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

const Arm kLoadListFails = {'I', "CreateFileA", "ACAD.RX", 1, 1};

const char kMake[] = "CreateDialogIndirectParamA";
const char kShow[] = "ShowWindow";
// The pages' caption, so that a fault hits a page and not the warning box.
const char kPage[] = "Quillmark - Install Wizard";

// clang-format off
std::vector<Row> Rows() {
  return {
    // what                                 cancel  armed                          pages     DoModal  records boxes
    {"Clean",                               false, {},                             "WRWRD",  IDOK,     1, 0},
    // The welcome window's end ends the program (WM_QUIT): -1.
    {"CleanCancel",                         true,  {},                             "WRWR",   -1,       0, 0},
    // A page that cannot be made ends the wizard before it shows anything.
    {"WelcomeCannotBeMade",                 false, {{'S', kMake, nullptr, 1, 1}},  "",       -1,       0, 0},
    {"ReadyCannotBeMade",                   false, {{'S', kMake, nullptr, 2, 1}},  "",       -1,       0, 0},
    {"DoneCannotBeMade",                    false, {{'S', kMake, nullptr, 3, 1}},  "",       -1,       0, 0},
    {"NoWindowCanBeMadeAfterTheFirst",      false, {{'S', kMake, nullptr, 2, -1}}, "",       -1,       0, 0},
    // The welcome window will not go either: its run is ended all the same.
    {"ReadyCannotBeMadeNorTheWelcomeUnmade", false, {{'S', kMake, nullptr, 2, 1},
                                                    {'S', "DestroyWindow", nullptr, 1, 1}},
                                                                                   "",       IDCANCEL, 0, 0},
    {"NoPageCanBeShown",                    false, {{'S', kShow, nullptr, 1, -1}}, "",       -1,       0, 0},
    // The next page is shown before the current one hides: one that
    // cannot be shown leaves the user where they were.
    {"NextCannotShowTheReadyPage",          false, {{'N', kShow, nullptr, 1, 1}},  "WWRWRD", IDOK,     1, 0},
    {"BackCannotShowTheWelcomePage",        false, {{'B', kShow, nullptr, 1, 1}},  "WRRD",   IDOK,     1, 0},
    // A page that cannot be hidden stays up beside the next one.
    {"NextCannotHideTheWelcomePage",        false, {{'N', kShow, nullptr, 2, 1}},  "W?WRD",  IDOK,     1, 0},
    // Installed, with no done page to say so: ends as Finish would.
    {"NoDonePageAfterTheInstallation",      false, {{'I', kShow, nullptr, 2, 1}},  "WRWR",   IDOK,     1, 0},
    // Abandoned after a warning, and the ready page cannot come back: ends
    // as Cancel would.
    {"NoReadyPageAfterAWarning",            false, {kLoadListFails,
                                                    {'I', kShow, kPage, 2, 1}},    "WRWR",   IDCANCEL, 0, 1},
    {"ReadyPageBackAfterAWarning",          false, {kLoadListFails},               "WRWRRD", IDOK,     1, 1},
    // The welcome window will not go on Cancel: its loop ends anyway.
    {"CancelCannotDestroyTheWelcomeWindow", true,  {{'C', "DestroyWindow", nullptr, 1, 1}},
                                                                                   "WRWR",   IDCANCEL, 0, 0},
    {"FinishCannotHideTheDonePage",         false, {{'F', kShow, nullptr, 1, 1}},  "WRWRD",  IDOK,     1, 0},
  };
}
// clang-format on

class WindowFaultRow : public ::testing::TestWithParam<Row> {};

TEST_P(WindowFaultRow, EndsAsTheTableSays) {
  const Row& r = GetParam();
  const Outcome out = RunAsUser(r.cancel, r.arms);
  EXPECT_EQ(r.pages, out.pages);
  EXPECT_EQ(r.result, out.result);
  EXPECT_EQ(r.records, out.records);
  EXPECT_EQ(r.boxes, out.boxes);
  EXPECT_EQ(r.arms.empty(), out.failed == 0);
  EXPECT_EQ(0, out.windowsLeft);
  EXPECT_EQ(0, out.openHandles);
}

INSTANTIATE_TEST_SUITE_P(Faults, WindowFaultRow, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.what; });

// Every window call of a whole run, each of its calls failing in turn and
// then every one from there on: never a wait with no page, never an
// installation twice, always an end.
TEST(WindowFaultSweep, EveryCallFailingLeavesAPageOrAnEnd) {
  for (bool cancel : {false, true}) {
    const Outcome clean = RunAsUser(cancel, {});
    for (const std::string& call : faultcalls::kWindows) {
      auto made = clean.calls.find(call);
      const int times = made == clean.calls.end() ? 0 : made->second;
      for (int nth = 1; nth <= times; ++nth) {
        for (int count : {1, -1}) {
          SCOPED_TRACE(call + " " + std::to_string(nth) + (count < 0 ? " on" : "") +
                       (cancel ? ", cancelled" : ", installed"));
          const Outcome out = RunAsUser(cancel, {{'S', call.c_str(), nullptr, nth, count}});
          // The call armed was failed: the stand-in can fail it.
          EXPECT_LE(1, out.failed);
          EXPECT_EQ(std::string::npos, out.pages.find_first_of("N!")) << out.pages;
          EXPECT_LE(out.records, 1);
          EXPECT_LE(0, out.records);
          if (out.pages.find('D') != std::string::npos) {
            EXPECT_EQ(1, out.records);
          }
          EXPECT_EQ(0, out.openHandles);
          // Only a destruction refused for good leaves windows, for the
          // process's end to take.
          if (count == 1 || call != "DestroyWindow") {
            EXPECT_EQ(0, out.windowsLeft);
          }
        }
      }
    }
  }
}

// The table knows every call a whole run makes that the stand-in can fail:
// the window calls are tried here, the rest by the installation's table and
// the walk's tests. A call none of them knows turns this red; how often each
// is made does not. The calls that cannot be failed are counted nowhere;
// FaultSurfaceTest holds their list (kCannotFail) against the build.
TEST(WindowFaultSweep, EveryCallOfAWholeRunHasATable) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "installed");
    const Outcome clean = RunAsUser(cancel, {});
    std::set<std::string> windows;
    for (const auto& [call, count] : clean.calls) {
      if (faultcalls::kWindows.count(call)) {
        windows.insert(call);
        continue;
      }
      EXPECT_TRUE(faultcalls::kInstallation.count(call) || faultcalls::kWalk.count(call) ||
                  faultcalls::kAcadChoice.count(call))
          << call << " is in no fault table";
    }
    EXPECT_EQ(faultcalls::kWindows, windows);
  }
}

}  // namespace
