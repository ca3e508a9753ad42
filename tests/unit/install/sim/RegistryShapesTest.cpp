// "CurVer" and "AcadLocation" as they turn up on real machines: with and
// without their NUL, filling the value buffer to the byte, past it, empty,
// of the wrong type. Every shape of each value is tried; the folder decided
// is the whole text up to its first NUL or nothing at all, and a folder that
// cannot be used is "Not find AutoCAD2004!". Run under AddressSanitizer,
// this also shows that no shape is read past its buffer.
#include <string>
#include <vector>

#include "install/Installation.h"
#include "install/SupportFolder.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

const std::string kRelease = "Software\\Autodesk\\AutoCAD\\R16.0";
const std::string kNamed = kRelease + "\\ACAD-999:409";    // what CurVer names normally
const std::string kDefault = kRelease + "\\ACAD-201:409";  // when CurVer is of no use

struct ValueShape {
  const char* what;
  DWORD type;
  std::string (*bytes)(const std::string& text);
  // The text the installation should take from the value, or false.
  bool usable;
  std::string (*read)(const std::string& text);
  int pad;  // the text is first padded to this many bytes (0: as it is)
};

std::string Same(const std::string& t) { return t; }
std::string WithNul(const std::string& t) { return t + '\0'; }
std::string TwoNuls(const std::string& t) { return t + std::string(2, '\0'); }
std::string InnerNul(const std::string& t) { return t + std::string("\0junk", 5) + '\0'; }
std::string Multi(const std::string& t) { return t + '\0' + t + std::string(2, '\0'); }
std::string Dword(const std::string& t) { return t.substr(0, 4); }
std::string NoBytes(const std::string&) { return ""; }
std::string OnlyNul(const std::string&) { return std::string(1, '\0'); }
std::string NulFirst(const std::string& t) { return '\0' + t + '\0'; }
std::string Utf16(const std::string& t) {
  std::string s;
  for (char c : t) s += std::string(1, c) + '\0';
  return s + std::string(2, '\0');
}
std::string HighBytes(const std::string& t) { return t + "\xE9\xFC\xA0" + '\0'; }
std::string HighRead(const std::string& t) { return t + "\xE9\xFC\xA0"; }

// MAX_PATH - 1 characters and a NUL fill the 260-byte value buffer exactly.
const ValueShape kShapes[] = {
    {"REG_SZ with NUL", REG_SZ, WithNul, true, Same, 0},
    {"REG_SZ without NUL", REG_SZ, Same, true, Same, 0},
    {"REG_SZ with two NULs", REG_SZ, TwoNuls, true, Same, 0},
    {"REG_SZ cut at an inner NUL", REG_SZ, InnerNul, true, Same, 0},
    {"REG_SZ with bytes above 127", REG_SZ, HighBytes, true, HighRead, 0},
    {"REG_SZ filling the buffer with its NUL", REG_SZ, WithNul, true, Same, MAX_PATH - 1},
    {"REG_SZ filling the buffer without NUL", REG_SZ, Same, false, nullptr, MAX_PATH},
    {"REG_SZ one byte past the buffer", REG_SZ, WithNul, false, nullptr, MAX_PATH},
    {"REG_SZ longer than MAX_PATH", REG_SZ, WithNul, false, nullptr, 300},
    {"REG_SZ of 64 KB", REG_SZ, WithNul, false, nullptr, 65536},
    {"REG_SZ empty, no bytes", REG_SZ, NoBytes, false, nullptr, 0},
    {"REG_SZ empty, one NUL", REG_SZ, OnlyNul, false, nullptr, 0},
    {"REG_SZ starting with NUL", REG_SZ, NulFirst, false, nullptr, 0},
    {"REG_SZ stored as UTF-16", REG_SZ, Utf16, true,
     [](const std::string& t) { return t.substr(0, 1); }, 0},
    {"REG_EXPAND_SZ taken as written", REG_EXPAND_SZ, WithNul, true, Same, 0},
    {"REG_EXPAND_SZ without NUL", REG_EXPAND_SZ, Same, true, Same, 0},
    {"REG_DWORD", REG_DWORD, Dword, false, nullptr, 0},
    {"REG_MULTI_SZ", REG_MULTI_SZ, Multi, false, nullptr, 0},
    {"REG_BINARY", REG_BINARY, WithNul, false, nullptr, 0},
    {"REG_NONE", REG_NONE, WithNul, false, nullptr, 0},
};

std::string Padded(const std::string& text, int pad) {
  if (pad <= static_cast<int>(text.size())) return text;
  return text + std::string(static_cast<size_t>(pad) - text.size(), 'x');
}

class RegistryShapes : public InstallFixture {
 protected:
  // The release key naming ACAD-999:409 (C:\Named), the default product
  // key naming C:\Default.
  void SeedNormal() {
    SimRegSetString(HKEY_LOCAL_MACHINE, kRelease.c_str(), "CurVer", "ACAD-999:409");
    SimRegSetString(HKEY_LOCAL_MACHINE, kNamed.c_str(), "AcadLocation", "C:\\Named");
    SimRegSetString(HKEY_LOCAL_MACHINE, kDefault.c_str(), "AcadLocation", "C:\\Default");
  }
  void Set(const std::string& key, const char* name, const ValueShape& s, const std::string& text) {
    const std::string b = s.bytes(text);
    SimRegSetValue(HKEY_LOCAL_MACHINE, key.c_str(), name, s.type, b.data(),
                   static_cast<DWORD>(b.size()));
  }
  bool MarkerWritten() {
    return SimRegGetValue(HKEY_LOCAL_MACHINE, kRelease.c_str(), "QuilMrk", nullptr, nullptr);
  }
  // The whole installation on this registry: a folder that could not be
  // decided is the one warning, and nothing is written.
  void CheckInstallation(bool decided) {
    WarnLog log;
    const BOOL installed = RunInstallation("", WarnLog::Record, &log);
    if (!decided) {
      EXPECT_FALSE(installed);
      ASSERT_EQ(1u, log.texts.size());
      EXPECT_EQ("Not find AutoCAD2004!", log.texts[0]);
      EXPECT_FALSE(MarkerWritten());
    } else {
      for (const std::string& t : log.texts) EXPECT_NE("Not find AutoCAD2004!", t);
    }
    EXPECT_EQ(0, SimOpenRegistryKeys());
  }
};

TEST_F(RegistryShapes, CurVerOfEveryShapeNamesItsKeyOrFallsBackToTheDefault) {
  for (const ValueShape& s : kShapes) {
    SCOPED_TRACE(s.what);
    SimReset();
    SimMapDriveC(Root().c_str());
    SeedNormal();
    const std::string text = Padded("ACAD-777:409", s.pad);
    Set(kRelease, "CurVer", s, text);
    // The key the value would name when read whole, with its own folder.
    if (s.usable)
      SimRegSetString(HKEY_LOCAL_MACHINE, (kRelease + "\\" + s.read(text)).c_str(), "AcadLocation",
                      "C:\\Shaped");
    CString support = "unchanged";
    EXPECT_TRUE(DecideSupportFolder("", support));
    EXPECT_STREQ(s.usable ? "C:\\Shaped\\support\\" : "C:\\Default\\support\\", support);
    CheckInstallation(true);
  }
}

TEST_F(RegistryShapes, AcadLocationOfEveryShapeIsTheWholeFolderOrNotFound) {
  for (const ValueShape& s : kShapes) {
    SCOPED_TRACE(s.what);
    SimReset();
    SimMapDriveC(Root().c_str());
    ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin"));
    SeedNormal();
    const std::string text = Padded("C:\\AutoCAD", s.pad);
    Set(kNamed, "AcadLocation", s, text);
    // Usable as text, the folder must still be a full path and leave room
    // for "\support\". Of UTF-16 only the "C" is read: no full path.
    const std::string whole = s.usable ? s.read(text) + "\\support\\" : "";
    const bool decided =
        s.usable && whole.compare(0, 3, "C:\\") == 0 && whole.size() <= MAX_PATH - 1;
    CString support = "unchanged";
    EXPECT_EQ(decided ? TRUE : FALSE, DecideSupportFolder("", support));
    EXPECT_STREQ(decided ? whole.c_str() : "unchanged", support);
    CheckInstallation(decided);
  }
}

// Only a full path names AutoCAD's folder; anything else would be taken
// against the current folder, the add-in's own.
TEST_F(RegistryShapes, AcadLocationMustBeAFullPath) {
  struct Row {
    const char* location;
    bool decided;
  };
  const Row rows[] = {{"C:\\AutoCAD", true},
                      {"c:/AutoCAD", true},
                      {"\\\\server\\share\\Acad", true},
                      {"C:\\", true},
                      {"AutoCAD", false},
                      {"support", false},
                      {"C:", false},
                      {"C:AutoCAD", false},
                      {"\\AutoCAD", false},
                      {"%ProgramFiles%\\AutoCAD", false},
                      {"1:\\AutoCAD", false},
                      {" C:\\AutoCAD", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.location);
    SimReset();
    SimMapDriveC(Root().c_str());
    SeedNormal();
    SimRegSetString(HKEY_LOCAL_MACHINE, kNamed.c_str(), "AcadLocation", r.location);
    CString support = "unchanged";
    EXPECT_EQ(r.decided ? TRUE : FALSE, DecideSupportFolder("", support));
    EXPECT_STREQ(r.decided ? (std::string(r.location) + "\\support\\").c_str() : "unchanged",
                 support);
    CheckInstallation(r.decided);
  }
}

// Past the value itself: the folder read fits, but the paths built on it do
// not. The add-in's own name, longer than "ACAD.RX", is the first to pass the
// limit, and that is found before anything is written.
TEST_F(RegistryShapes, LongestUsableLocationsMeetThePathLimitsOfTheSteps) {
  struct Row {
    size_t length;  // of AcadLocation
    bool marker;
    const char* warning;
  };
  // 237 + "\support\" + "quillmark.arx" = 259 fits; 250 + "\support\" = 259
  // is the longest support folder.
  const char kTooLong[] =
      "The setup cannot install quillmark.arx:\nThe filename or extension is too long.\n\n"
      "Nothing has been installed.";
  const Row rows[] = {{237, true, ""},
                      {238, false, kTooLong},
                      {250, false, kTooLong},
                      {251, false, "Not find AutoCAD2004!"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.length);
    SimReset();
    SimMapDriveC(Root().c_str());
    PutFile("addin/quillmark.arx", "arx");
    ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin"));
    SeedNormal();
    // C:\ and one long folder name; created on disk so that only the path
    // length can stop the installation.
    const std::string folder = "C:\\" + std::string(r.length - 3, 'f');
    SimRegSetString(HKEY_LOCAL_MACHINE, kNamed.c_str(), "AcadLocation", folder.c_str());
    if (r.length - 3 <= 255) MakeFolder(std::string(r.length - 3, 'f') + "/support");
    WarnLog log;
    RunInstallation("", WarnLog::Record, &log);
    if (*r.warning) {
      ASSERT_EQ(1u, log.texts.size());
      EXPECT_EQ(r.warning, log.texts[0]);
    } else {
      EXPECT_TRUE(log.texts.empty());
      EXPECT_EQ("\nquillmark.arx\n", GetFile(std::string(r.length - 3, 'f') + "/support/ACAD.RX"));
    }
    EXPECT_EQ(r.marker, MarkerWritten());
  }
}

}  // namespace
