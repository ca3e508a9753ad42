// Where the support folder comes from: the folder the walk found, else
// AutoCAD's registry entries in every shape they take. Only the registry is
// read; the folders named are never touched.
#include <functional>
#include <string>

#include "install/SupportFolder.h"
#include "tests/unit/install/InstallMachine.h"

namespace {

const char kProduct[] = "Software\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409";

void SetRaw(const std::string& key, const char* name, DWORD type, const std::string& bytes) {
  testreg::SetValue(HKEY_LOCAL_MACHINE, key.c_str(), name, type, bytes.data(),
                    static_cast<DWORD>(bytes.size()));
}
void SetLocation(const std::string& key, const std::string& text) {
  testreg::SetString(HKEY_LOCAL_MACHINE, key.c_str(), "AcadLocation", text.c_str());
}
std::string Product(const std::string& name) { return std::string(ReleaseKey()) + "\\" + name; }

struct RouteCase {
  const char* what;
  std::string acadFolder;
  std::function<void()> seed;
  bool found;
  std::string support;
};

class SupportFolderRoute : public InstallMachine,
                           public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SupportFolderRoute, DecidesTheFolder) {
  const RouteCase& c = GetParam();
  c.seed();
  CString support = "unchanged";
  EXPECT_EQ(c.found ? TRUE : FALSE, DecideSupportFolder(CString(c.acadFolder.c_str()), support))
      << c.what;
  EXPECT_STREQ(c.found ? c.support.c_str() : "unchanged", support) << c.what;
}

// A registry that names C:\Elsewhere through the default product key.
void Default() {
  testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  SetLocation(kProduct, "C:\\Elsewhere");
}

const std::string kLong250 =
    "C:\\" + std::string(247, 'a');  // + "\support\" = 259, the most that fits

INSTANTIATE_TEST_SUITE_P(
    Cases, SupportFolderRoute,
    ::testing::Values(
        RouteCase{"found folder wins over the registry", "c:\\AutoCAD\\", Default, true,
                  "c:\\AutoCAD\\\\support\\"},
        RouteCase{"three characters take the registry", "c:\\", Default, true,
                  "C:\\Elsewhere\\support\\"},
        RouteCase{"empty takes the registry", "", Default, true, "C:\\Elsewhere\\support\\"},
        RouteCase{"found folder too long", "c:\\" + std::string(248, 'b'), Default, false, ""},
        RouteCase{"no release key", "", [] {}, false, ""},
        RouteCase{"CurVer names the product", "",
                  [] {
                    Default();
                    testreg::SetString(HKEY_LOCAL_MACHINE, ReleaseKey(), "CurVer", "ACAD-999:409");
                    SetLocation(Product("ACAD-999:409"), "D:\\Acad");
                  },
                  true, "D:\\Acad\\support\\"},
        RouteCase{"CurVer without NUL", "",
                  [] {
                    Default();
                    SetRaw(ReleaseKey(), "CurVer", REG_SZ, "ACAD-999:409");
                    SetLocation(Product("ACAD-999:409"), "D:\\Acad");
                  },
                  true, "D:\\Acad\\support\\"},
        RouteCase{"CurVer cut at an inner NUL", "",
                  [] {
                    Default();
                    SetRaw(ReleaseKey(), "CurVer", REG_SZ, std::string("ACAD-999:409\0xx", 15));
                    SetLocation(Product("ACAD-999:409"), "D:\\Acad");
                  },
                  true, "D:\\Acad\\support\\"},
        RouteCase{"CurVer absent: default product key", "", Default, true,
                  "C:\\Elsewhere\\support\\"},
        RouteCase{"CurVer too long: default product key", "",
                  [] {
                    Default();
                    testreg::SetString(HKEY_LOCAL_MACHINE, ReleaseKey(), "CurVer",
                                       std::string(300, 'v').c_str());
                  },
                  true, "C:\\Elsewhere\\support\\"},
        RouteCase{"CurVer not a string: default product key", "",
                  [] {
                    Default();
                    SetRaw(ReleaseKey(), "CurVer", REG_DWORD, std::string("\x41\x41\0\0", 4));
                  },
                  true, "C:\\Elsewhere\\support\\"},
        RouteCase{"CurVer with a backslash is refused", "",
                  [] {
                    Default();
                    testreg::SetString(HKEY_LOCAL_MACHINE, ReleaseKey(), "CurVer", "ACAD-999\\x");
                    SetLocation(Product("ACAD-999\\x"), "C:\\Steered");
                  },
                  true, "C:\\Elsewhere\\support\\"},
        RouteCase{"CurVer starting with a backslash is refused", "",
                  [] {
                    Default();
                    testreg::SetString(HKEY_LOCAL_MACHINE, ReleaseKey(), "CurVer", "\\ACAD-999");
                    SetLocation(Product("ACAD-999"), "C:\\Steered");
                  },
                  true, "C:\\Elsewhere\\support\\"},
        RouteCase{"CurVer names a missing subkey", "",
                  [] {
                    Default();
                    testreg::SetString(HKEY_LOCAL_MACHINE, ReleaseKey(), "CurVer", "ACAD-999:409");
                  },
                  false, ""},
        RouteCase{"AcadLocation absent", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, kProduct);
                  },
                  false, ""},
        RouteCase{"AcadLocation empty", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetLocation(kProduct, "");
                  },
                  false, ""},
        RouteCase{"AcadLocation ending in a backslash", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetLocation(kProduct, "C:\\Acad\\");
                  },
                  true, "C:\\Acad\\\\support\\"},
        RouteCase{"AcadLocation deep but fitting", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetLocation(kProduct, kLong250);
                  },
                  true, kLong250 + "\\support\\"},
        RouteCase{"AcadLocation one too long for the support folder", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetLocation(kProduct, kLong250 + "a");
                  },
                  false, ""},
        RouteCase{"AcadLocation longer than the value buffer", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetLocation(kProduct, std::string(400, 'a'));
                  },
                  false, ""},
        RouteCase{"AcadLocation without NUL", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetRaw(kProduct, "AcadLocation", REG_SZ, "C:\\Acad");
                  },
                  true, "C:\\Acad\\support\\"},
        // Taken as written, and as written it is no full path.
        RouteCase{"AcadLocation REG_EXPAND_SZ taken as written", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetRaw(kProduct, "AcadLocation", REG_EXPAND_SZ,
                           std::string("%ProgramFiles%\\Acad\0", 20));
                  },
                  false, ""},
        RouteCase{"AcadLocation not a string", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetRaw(kProduct, "AcadLocation", REG_DWORD, std::string("C:\\A", 4));
                  },
                  false, ""},
        RouteCase{"AcadLocation of REG_MULTI_SZ", "",
                  [] {
                    testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
                    SetRaw(kProduct, "AcadLocation", REG_MULTI_SZ,
                           std::string("C:\\A\0C:\\B\0\0", 11));
                  },
                  false, ""}),
    [](const ::testing::TestParamInfo<RouteCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

class SupportFolderRegistry : public InstallMachine {};

// AutoCAD's folder is taken only as a full path: a drive letter, a colon and
// a separator, or two separators (a share). The bytes next to the letters
// are no drive.
TEST_F(SupportFolderRegistry, LocationMustBeAFullPath) {
  const struct {
    const char* location;
    bool taken;
  } rows[] = {
      {"C:\\Acad", true},      {"z:/Acad", true},    {"a:\\Acad", true},  {"Z:\\Acad", true},
      {"\\\\srv\\Acad", true}, {"//srv/Acad", true}, {"\\Acad", false},   {"C:Acad", false},
      {"Acad", false},         {"@:\\Acad", false},  {"[:\\Acad", false}, {"`:\\Acad", false},
      {"{:\\Acad", false},     {"1:\\Acad", false},
  };
  testreg::CreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
  for (const auto& row : rows) {
    SetLocation(kProduct, row.location);
    CString support;
    EXPECT_EQ(row.taken ? TRUE : FALSE, DecideSupportFolder("", support)) << row.location;
    if (row.taken) {
      EXPECT_EQ(CString(row.location) + "\\support\\", support) << row.location;
    }
  }
}

}  // namespace
