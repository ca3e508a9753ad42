/*
 * Compares a live dialog with a table of the controls it should hold and returns each difference
 * as a line of text. CheckPage picks the table by page name, checks the caption and the number of
 * controls, then walks table and child windows in step, so position alone pairs a control with its
 * row. A row without text goes to CheckPicture as well. Differences add up rather than stop the
 * check; only an unknown page name ends it early.
 */
#include "PageCheck.h"

#include "Windows.h"

#include <cstdio>

namespace {

const int kNoId = -1;

struct Control {
  const char* className;
  int id;
  const char* text;  // null for the picture, whose text is not a caption
  bool enabled;
};

// Row order matters here and in the tables below: row i is held against child i, so a row added or
// moved must follow the dialog's own control order.
const Control kWelcome[] = {
    {"Button", 1, "Next >", true},
    {"Button", 2, "Cancel", true},
    {"Button", 1000, "< Back", false},
    {"Static", kNoId, nullptr, true},
    {"Static", 1001, "Welcome to the Install Wizard", true},
    {"Static", kNoId, "The Install Wizard will install Quillmark1.22 on ", true},
    {"Static", kNoId, "your computer. To continue, click Next please.", true},
};

const Control kReady[] = {
    {"Button", 1, "Install It", true},
    {"Button", 2, "Cancel", true},
    {"Button", 1002, "< Back", true},
    {"Static", 1001, "Ready to install the Program", true},
    {"Static", kNoId,
     "Click Install It will install this software in your AutoCAD directory. "
     "Click Cancel to exit the wizard",
     true},
};

const Control kDone[] = {
    {"Static", 1001, "Install Wizard Completed", true},
    {"Static", kNoId, "The  Wizard has successfully installed Quillmark.", true},
    {"Static", kNoId, nullptr, true},
    {"Button", 1, "Finish", true},
    {"Button", 2, "Cancel", false},
    {"Button", 1000, "< Back", false},
    {"Static", kNoId,
     "You can run it as a AutoCAD Command.  Just copy your table or texts then type    "
     "\" pait \"(paste it) in AutoCAD command line to run it. ",
     true},
};

bool SameId(int actual, int expected) {
  // A template stores "no id" as 0xFFFF (DIALOG) or 0xFFFFFFFF (DIALOGEX).
  if (expected == kNoId) return (actual & 0xFFFF) == 0xFFFF;
  return actual == expected;
}

std::string Describe(int index, const char* what) {
  char buffer[64];
  // Numbers start at one, so index 0 reads "control #1". The buffer cuts the whole line at 63
  // characters.
  std::snprintf(buffer, sizeof buffer, "control #%d: %s", index + 1, what);
  return buffer;
}

void CheckPicture(HWND control, const std::string& page, int index,
                  std::vector<std::string>& problems) {
  LONG style = GetWindowLongA(control, GWL_STYLE);
  // The static's type is a number in the low bits, not a flag of its own, so it is masked out and
  // compared whole.
  if ((style & SS_TYPEMASK) != SS_BITMAP)
    problems.push_back(Describe(index, "not an SS_BITMAP static"));
  // Starting from zero makes a control that does not answer within two seconds report the same as
  // one without a bitmap.
  DWORD_PTR image = 0;
  SendMessageTimeoutA(control, STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_ABORTIFHUNG, 2000, &image);
  if (!image) problems.push_back(Describe(index, "holds no bitmap"));
  // SS_BITMAP alone sizes the control to the picture; with SS_REALSIZEIMAGE
  // (the done page) it keeps its template rectangle.
  RECT rect;
  GetClientRect(control, &rect);
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  bool pictureSized = rect.right == 130 && rect.bottom == 210;
  if (page == "welcome" && !pictureSized) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "picture is %ldx%ld, not 130x210", rect.right,
                  rect.bottom);
    problems.push_back(Describe(index, buffer));
  }
  if (page == "done" && !(style & SS_REALSIZEIMAGE))
    problems.push_back(Describe(index, "picture lacks SS_REALSIZEIMAGE"));
}

}  // namespace

std::vector<std::string> CheckPage(HWND page, const std::string& name) {
  const Control* expected = nullptr;
  size_t count = 0;
  if (name == "welcome") {
    expected = kWelcome;
    count = sizeof kWelcome / sizeof kWelcome[0];
  } else if (name == "ready") {
    expected = kReady;
    count = sizeof kReady / sizeof kReady[0];
  } else if (name == "done") {
    expected = kDone;
    count = sizeof kDone / sizeof kDone[0];
  }
  std::vector<std::string> problems;
  if (!expected) {
    problems.push_back("no such page: " + name);
    return problems;
  }
  if (WindowText(page) != kWizardCaption)
    problems.push_back("caption is \"" + WindowText(page) + "\"");

  std::vector<HWND> controls = Children(page);
  // A wrong count does not end the check. With 8 children against the 7 welcome rows, the count is
  // reported and the first 7 are still compared; a control missing in the middle makes the later
  // rows mismatch too.
  if (controls.size() != count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%u controls, expected %u", unsigned(controls.size()),
                  unsigned(count));
    problems.push_back(buffer);
  }
  for (size_t i = 0; i < controls.size() && i < count; ++i) {
    const Control& want = expected[i];
    HWND control = controls[i];
    int index = int(i);
    if (ClassName(control) != want.className)
      problems.push_back(Describe(index, ("class " + ClassName(control)).c_str()));
    if (!SameId(GetDlgCtrlID(control), want.id)) {
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "id %d, expected %d", GetDlgCtrlID(control), want.id);
      problems.push_back(Describe(index, buffer));
    }
    if (want.text && WindowText(control) != want.text)
      problems.push_back(Describe(index, ("text \"" + WindowText(control) + "\"").c_str()));
    if (!want.text) CheckPicture(control, name, index, problems);
    // IsWindowEnabled returns a BOOL that may be any nonzero value, so it is reduced to true or
    // false before the comparison.
    if ((IsWindowEnabled(control) != 0) != want.enabled)
      problems.push_back(Describe(index, want.enabled ? "disabled" : "enabled"));
    // A control counts as visible only while its parents are, so a hidden page reports every
    // compared control here.
    if (!IsWindowVisible(control)) problems.push_back(Describe(index, "not visible"));
  }
  return problems;
}
