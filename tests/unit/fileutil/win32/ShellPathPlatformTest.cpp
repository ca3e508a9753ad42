// The program's path helpers against the system's own, in the ANSI code page
// this process runs in: shlwapi's PathGetArgsA, PathRemoveArgsA and
// PathUnquoteSpacesA and msvcrt's _splitpath on a table of texts and on
// seeded random byte strings below MAX_PATH; CString's searches, its
// Remove and Replace of a lead byte, the character steps and AddSeparator
// against CharNextA and CharPrevA. Any
// difference is reported with the text's bytes in hex.
//
// Windows test build only. ctest runs it in code pages 1252, 932, 936, 949
// and 950 (Wine takes the code page from the locale); QM_EXPECT_ACP names
// the one a run must get, so a locale that Wine ignored fails the run.
//
// Where the program differs on purpose, the comparison says so:
// - A part that does not fit its buffer: the system's _splitpath fails
//   (errno ERANGE) and empties every output; the program cuts the directory
//   back to its last separator that fits and a file name or extension to
//   the whole characters that fit. Compared with the system's split into
//   large buffers (_splitpath_s), cut by that rule.
// - After a lead byte just before the terminator, the system's _splitpath
//   steps over the terminator and reads on to the next NUL; the program
//   ends at the terminator. The texts here lie in zeroed buffers, so the
//   system's finds a second NUL at once; a row below shows the difference.
// - PathUnquoteSpacesA of Wine 8 returns nothing (void, as MinGW declares
//   it); only the texts are compared, the program's TRUE or FALSE is not.
#include <gtest/gtest.h>
#include <mbctype.h>
#include <shlwapi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fileutil/PathParts.h"
#include "platform/framework/MultiByte.h"
#include "platform/framework/ShellPath.h"
#include "platform/framework/String.h"

namespace {

const size_t kBig = 1024;
const unsigned kSeed = 20240611;
const int kRandomTexts = 20000;

std::string Hex(const std::string& bytes) {
  std::string out;
  char two[4];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02X", b);
    out += (out.empty() ? "" : " ") + std::string(two);
  }
  return "[" + out + "]";
}

// A text in a zeroed buffer, so whatever reads past its terminator reads
// NULs.
struct Buffer {
  explicit Buffer(const std::string& text) {
    std::memcpy(bytes, text.data(), text.size() < MAX_PATH ? text.size() : MAX_PATH - 1);
  }
  char bytes[MAX_PATH + 8] = {};
};

struct Split {
  std::string drive, dir, fname, ext;
  bool failed = false;
  bool operator==(const Split& o) const {
    return drive == o.drive && dir == o.dir && fname == o.fname && ext == o.ext &&
           failed == o.failed;
  }
};

std::string Show(const Split& s) {
  if (s.failed) return "failed";
  return "drive " + Hex(s.drive) + " dir " + Hex(s.dir) + " fname " + Hex(s.fname) + " ext " +
         Hex(s.ext);
}

Split SystemSplit(const std::string& text) {
  Buffer in(text);
  char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  errno = 0;
  ::_splitpath(in.bytes, drive, dir, fname, ext);
  Split s{drive, dir, fname, ext};
  s.failed = errno == ERANGE;
  return s;
}

typedef int(__cdecl* SplitPathS)(const char*, char*, size_t, char*, size_t, char*, size_t, char*,
                                 size_t);

// The system's split with room for every part.
Split SystemSplitUncut(const std::string& text) {
  static const SplitPathS splitS = reinterpret_cast<SplitPathS>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("msvcrt.dll"), "_splitpath_s")));
  Split s;
  if (!splitS) {
    s.failed = true;
    return s;
  }
  Buffer in(text);
  std::vector<char> drive(kBig), dir(kBig), fname(kBig), ext(kBig);
  s.failed = splitS(in.bytes, drive.data(), kBig, dir.data(), kBig, fname.data(), kBig, ext.data(),
                    kBig) != 0;
  s.drive = drive.data();
  s.dir = dir.data();
  s.fname = fname.data();
  s.ext = ext.data();
  return s;
}

Split ProgramSplit(const std::string& text) {
  Buffer in(text);
  char drive[qm::kMaxDrive], dir[qm::kMaxDir], fname[qm::kMaxFname], ext[qm::kMaxExt];
  qm::_splitpath(in.bytes, drive, dir, fname, ext);
  return Split{drive, dir, fname, ext};
}

// The program's rule for a part that does not fit, stepped with CharNextA:
// the whole characters that fit in 255 bytes; a directory only up to a
// separator that is a character of its own.
std::string CutToCharacters(const std::string& part) {
  const char* s = part.c_str();
  const char* p = s;
  for (const char* next; *p && (next = ::CharNextA(p)) - s <= 255; p = next) {
  }
  return std::string(s, static_cast<size_t>(p - s));
}

std::string CutToSeparator(const std::string& dir) {
  const char* s = dir.c_str();
  size_t kept = 0;
  for (const char* p = s; *p;) {
    const char* next = ::CharNextA(p);
    if (next - p == 1 && (*p == '\\' || *p == '/') && next - s <= 255)
      kept = static_cast<size_t>(next - s);
    p = next;
  }
  return dir.substr(0, kept);
}

// What the program must give where the system's failed.
Split ExpectedWhenSystemFails(const std::string& text) {
  Split whole = SystemSplitUncut(text);
  if (whole.failed) return whole;
  whole.dir = CutToSeparator(whole.dir);
  whole.fname = CutToCharacters(whole.fname);
  whole.ext = CutToCharacters(whole.ext);
  return whole;
}

// Where CharNextA finds a single-byte character of the set first, last.
int FirstOf(const std::string& text, const char* set) {
  for (const char* p = text.c_str(); *p; p = ::CharNextA(p))
    if (::CharNextA(p) - p == 1 && std::strchr(set, *p)) return static_cast<int>(p - text.c_str());
  return -1;
}

int LastOf(const std::string& text, char ch) {
  int found = -1;
  for (const char* p = text.c_str(); *p; p = ::CharNextA(p))
    if (::CharNextA(p) - p == 1 && *p == ch) found = static_cast<int>(p - text.c_str());
  return found;
}

class CComparison {
 public:
  int texts = 0;
  int cutSplits = 0;  // texts where the system's split failed for length
  std::vector<std::string> differences;

  void Compare(const std::string& text, std::mt19937* random = nullptr) {
    ++texts;
    const size_t before = differences.size();
    CompareArguments(text);
    CompareUnquote(text);
    CompareSplit(text);
    CompareSteps(text, random);
    for (size_t i = before; i < differences.size(); ++i)
      differences[i] = "text " + Hex(text) + ": " + differences[i];
  }

 private:
  void Differ(const std::string& what, const std::string& program, const std::string& system) {
    differences.push_back(what + ": program " + program + ", system " + system);
  }

  void CompareArguments(const std::string& text) {
    Buffer system(text), program(text);
    const long systemAt = ::PathGetArgsA(system.bytes) - system.bytes;
    const long programAt = qm::PathGetArgsA(program.bytes) - program.bytes;
    if (systemAt != programAt)
      Differ("PathGetArgsA", std::to_string(programAt), std::to_string(systemAt));
    ::PathRemoveArgsA(system.bytes);
    qm::PathRemoveArgsA(program.bytes);
    if (std::strcmp(system.bytes, program.bytes) != 0)
      Differ("PathRemoveArgsA", Hex(program.bytes), Hex(system.bytes));
  }

  void CompareUnquote(const std::string& text) {
    Buffer system(text), program(text);
    ::PathUnquoteSpacesA(system.bytes);
    qm::PathUnquoteSpacesA(program.bytes);
    if (std::strcmp(system.bytes, program.bytes) != 0)
      Differ("PathUnquoteSpacesA", Hex(program.bytes), Hex(system.bytes));
  }

  void CompareSplit(const std::string& text) {
    const Split system = SystemSplit(text);
    const Split program = ProgramSplit(text);
    if (!system.failed) {
      if (!(program == system)) Differ("_splitpath", Show(program), Show(system));
      return;
    }
    ++cutSplits;
    const Split expected = ExpectedWhenSystemFails(text);
    if (!(program == expected))
      Differ("_splitpath (system's failed; cut as documented)", Show(program), Show(expected));
  }

  void CompareLeadByteEdits(const std::string& text, char lead);

  void CompareSteps(const std::string& text, std::mt19937* random) {
    const char* s = text.c_str();
    const char* end = s + text.size();
    for (const char* p = s;; p = ::CharNextA(p)) {
      if (qm::NextChar(p) != ::CharNextA(p))
        Differ("NextChar at " + std::to_string(p - s), std::to_string(qm::NextChar(p) - s),
               std::to_string(::CharNextA(p) - s));
      if (!*p) break;
    }
    std::vector<size_t> at = {text.size()};
    if (random && !text.empty())
      for (int i = 0; i < 4; ++i) at.push_back((*random)() % (text.size() + 1));
    for (size_t i : at)
      if (qm::PrevChar(s, s + i) != ::CharPrevA(s, s + i))
        Differ("PrevChar at " + std::to_string(i), std::to_string(qm::PrevChar(s, s + i) - s),
               std::to_string(::CharPrevA(s, s + i) - s));

    const CString string(s);
    const struct {
      const char* what;
      int program, system;
    } searches[] = {
        {"Find('\\\\')", string.Find('\\'), FirstOf(text, "\\")},
        {"ReverseFind('\\\\')", string.ReverseFind('\\'), LastOf(text, '\\')},
        {"FindOneOf(\" \\\"\")", string.FindOneOf(" \""), FirstOf(text, " \"")},
    };
    for (const auto& search : searches)
      if (search.program != search.system)
        Differ(search.what, std::to_string(search.program), std::to_string(search.system));

    for (const char* p = s; *p; ++p)
      if (::IsDBCSLeadByte(static_cast<BYTE>(*p))) {
        CompareLeadByteEdits(text, *p);
        break;
      }

    const char* last = ::CharPrevA(s, end);
    const bool endsInSeparator = end - last == 1 && (*last == '\\' || *last == '/');
    const CString added = CPathParts::AddSeparator(s, FALSE);
    const std::string expected = text.empty() || endsInSeparator ? text : text + "\\";
    if (added.GetString() != expected)
      Differ("AddSeparator", Hex(added.GetString()), Hex(expected));
  }
};

// The byte looked for is a lead byte: CString takes it only where CharNextA
// makes it a character of its own.
void CComparison::CompareLeadByteEdits(const std::string& text, char lead) {
  std::string removed, replaced;
  int count = 0;
  for (const char* p = text.c_str(); *p;) {
    const char* next = ::CharNextA(p);
    if (next - p == 1 && *p == lead) {
      ++count;
      replaced += '_';
    } else {
      removed.append(p, next);
      replaced.append(p, next);
    }
    p = next;
  }
  const CString string(text.c_str());
  if (string.ReverseFind(lead) != LastOf(text, lead))
    Differ("ReverseFind(lead byte)", std::to_string(string.ReverseFind(lead)),
           std::to_string(LastOf(text, lead)));
  CString programRemoved(string);
  const int removedCount = programRemoved.Remove(lead);
  if (programRemoved.GetString() != removed || removedCount != count)
    Differ("Remove(lead byte)", Hex(programRemoved.GetString()), Hex(removed));
  CString programReplaced(string);
  const int replacedCount = programReplaced.Replace(lead, '_');
  if (programReplaced.GetString() != replaced || replacedCount != count)
    Differ("Replace(lead byte, '_')", Hex(programReplaced.GetString()), Hex(replaced));
}

void Report(const CComparison& c, const char* what) {
  std::printf(
      "code page %u, %s: %d texts (%d where the system's _splitpath failed for length), "
      "%u differences\n",
      ::GetACP(), what, c.texts, c.cutSplits, static_cast<unsigned>(c.differences.size()));
  const size_t shown = c.differences.size() < 20 ? c.differences.size() : 20;
  for (size_t i = 0; i < shown; ++i) ADD_FAILURE() << c.differences[i];
  EXPECT_EQ(0u, c.differences.size());
}

TEST(ShellPathPlatform, RunsInTheExpectedCodePage) {
  const char* expected = std::getenv("QM_EXPECT_ACP");
  if (!expected) GTEST_SKIP() << "QM_EXPECT_ACP not set; running in code page " << ::GetACP();
  EXPECT_EQ(static_cast<UINT>(std::atoi(expected)), ::GetACP());
}

// The C runtime's _splitpath goes by its multi-byte code page, the program's
// by the ANSI one: at start-up they have the same lead bytes.
TEST(ShellPathPlatform, RuntimeStartsWithTheAnsiLeadBytes) {
  int leads = 0;
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(::IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE, _ismbblead(b) != 0) << b;
    leads += ::IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE;
  }
  std::printf("code page %u: %d lead bytes\n", ::GetACP(), leads);
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ShellPathPlatform, TableOfTextsSplitsAsTheSystemDoes) {
  const std::string a250(250, 'a');
  // clang-format off
  const std::string texts[] = {
      "", " ", "  ", "a ", "run  ", "\"", "\"\"", "\"a\"", "\"a b\" c", "\"a b c", "c:", "c", ".",
      "c:\\Program Files\\AutoCAD 2004\\acad.exe", "\\\\srv\\share\\f.txt", "c:/a\\b/f",
      // ソ ("\x83\x5C") and friends in folder and file names.
      "c:\\\x83\x5C\x83t\x83g.bin", "c:\\\x83\x5C\\f.txt", "\\\x83\x5C\x83\x5C",
      "c:\\\x83\x5C\x83t\x83g\\\x83\x5C.exe", "c:/\x83\x5C/\x83/f", "\\\\\x83\x5C\\s\\f",
      "\\\x83\x83\\f", "a\x83/b", "a\x83.b", "a.\x83.", "\x83.\x83\x5C.b",
      // Lead bytes at the end, before ':' and after it.
      "\x83", "a\x83", "a\\\x83", "c:\x83", "\x83:\\f", "x\x83:", "\x83\x5C",
      // Blanks and quotes after lead bytes.
      "a\x83 ", "a\x83  ", "a\x83 b", "a\x83 \x83  b", "\x83\"a b", "\"\x83\" b", "\"\x83\"\" b",
      "\"a\x83\"", "\"\x83", "\x83\"", "a \x83", "c:\\\x83 \\run.exe /n\x83 v",
      "run.exe \"a\x83\" b\" c", "run.exe -o v\x83 ",
      // Bytes whose kind depends on the code page.
      "\xB1\\f", "\xB1 b", "\x80\\f", "\x80 b", "\xFD\\f", "\xFE\\f", "\xFF\\f", "\xA1\x5C\\f",
      "\xE0\x5C\\f", "\xFC\x5C\\f", "\x81\x40\\f",
      // Parts at and past their buffers, with pairs across the limit.
      "\\" + std::string(253, 'd') + "\\f", "\\" + std::string(254, 'd') + "\\f", a250 + "aaaaa",
      a250 + "aaaaaa", "f." + a250 + "aaaa", "f." + a250 + "aaaaa", Repeat("\x83\x83", 128),
      "f." + Repeat("\x83\x83", 128), "\\" + std::string(252, 'a') + "\x83\x5C\\f",
      std::string(254, 'f') + "\x83\x5C" + "g", "\\" + std::string(253, 'd') + "\x83\\f",
  };
  // clang-format on
  CComparison comparison;
  for (const std::string& text : texts) comparison.Compare(text);
  Report(comparison, "table");
}

// Bytes drawn with a weight for what the helpers look at: lead bytes of the
// code page (any high byte where it has none), 0x5C, blanks, quotes, ":",
// "." and "/".
std::string RandomText(std::mt19937& random, const std::vector<unsigned char>& leads) {
  const int kind = static_cast<int>(random() % 100);
  size_t length;
  if (kind < 50)
    length = random() % 25;
  else if (kind < 85)
    length = random() % MAX_PATH;
  else
    length = MAX_PATH - 20 + random() % 20;
  std::string text;
  while (text.size() < length) {
    const int pick = static_cast<int>(random() % 100);
    unsigned char b;
    if (pick < 25)
      b = leads.empty() ? static_cast<unsigned char>(0x80 + random() % 0x80)
                        : leads[random() % leads.size()];
    else if (pick < 37)
      b = '\\';
    else if (pick < 41)
      b = '/';
    else if (pick < 51)
      b = ' ';
    else if (pick < 59)
      b = '"';
    else if (pick < 64)
      b = ':';
    else if (pick < 72)
      b = '.';
    else if (pick < 90)
      b = static_cast<unsigned char>('a' + random() % 26);
    else
      b = static_cast<unsigned char>(1 + random() % 255);
    text += static_cast<char>(b);
  }
  return text;
}

TEST(ShellPathPlatform, SeededRandomTextsSplitAsTheSystemDoes) {
  std::vector<unsigned char> leads;
  for (int b = 0x80; b < 256; ++b)
    if (::IsDBCSLeadByte(static_cast<BYTE>(b))) leads.push_back(static_cast<unsigned char>(b));
  std::mt19937 random(kSeed);
  CComparison comparison;
  for (int i = 0; i < kRandomTexts; ++i) comparison.Compare(RandomText(random, leads), &random);
  std::printf("seed %u\n", kSeed);
  Report(comparison, "random texts");
}

// The one place the program does not follow the system on purpose for a
// text within its buffers: a lead byte just before the terminator, with
// more bytes after the terminator.
TEST(ShellPathPlatform, ProgramEndsAtTheTerminatorAfterALeadByte) {
  if (!::IsDBCSLeadByte(0x83)) GTEST_SKIP() << "0x83 is no lead byte in code page " << ::GetACP();
  const char bytes[] = "a\x83\0\\b.c";
  char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  ::_splitpath(bytes, drive, dir, fname, ext);
  std::printf("system's _splitpath of %s then %s: dir %s fname %s ext %s\n", Hex("a\x83").c_str(),
              Hex("\\b.c").c_str(), Hex(dir).c_str(), Hex(fname).c_str(), Hex(ext).c_str());
  qm::_splitpath(bytes, drive, dir, fname, ext);
  EXPECT_STREQ("", dir);
  EXPECT_STREQ("a\x83", fname);
  EXPECT_STREQ("", ext);
}

}  // namespace
