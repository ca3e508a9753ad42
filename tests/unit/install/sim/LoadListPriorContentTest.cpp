// Whatever ACAD.RX held before, an installation leaves exactly those bytes
// followed by the record, or, where it must fail, those bytes alone and the
// warning. The prior contents are generated from a fixed seed: mostly short
// texts of every line-end habit, binary data with NUL bytes, byte-order
// marks, a few of a megabyte, and files that may not be written.
#include <cstring>
#include <random>
#include <string>

#include "install/Installation.h"
#include "tests/unit/install/sim/InstallFixture.h"

namespace {

const std::string kRecord("\nquillmark.arx\n");
const char kPath[] = "AutoCAD/support/ACAD.RX";

enum Shape {
  kEmpty,
  kLfLines,
  kCrLfLines,
  kNoFinalLineEnd,
  kBinary,
  kUtf16,
  kUtf8Bom,
  kMegabyte,
  kAbsent,      // no ACAD.RX yet
  kReadOnly,    // must fail
  kHeldOpen,    // another program holds it without sharing: must fail
  kShortWrite,  // the disk takes only part of the record: must fail
  kShapes
};
const char* const kShapeNames[kShapes] = {"empty",  "LF",        "CRLF",      "no final line end",
                                          "binary", "UTF-16",    "UTF-8 BOM", "1 MB",
                                          "absent", "read-only", "held open", "short write"};

// Draws from the generator directly: the standard distributions may differ
// between libraries, this stays the same everywhere.
class Draw {
 public:
  explicit Draw(uint32_t seed) : m_gen(seed) {}
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(m_gen() % n); }
  char Byte() { return static_cast<char>(Below(256)); }
  std::string Name() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789_-. ";
    std::string s;
    for (uint32_t n = 1 + Below(12); n > 0; --n) s += kChars[Below(sizeof kChars - 1)];
    return s + ".arx";
  }
  std::string Lines(const char* end, bool finalEnd) {
    std::string s;
    for (uint32_t n = 1 + Below(20); n > 0; --n) s += Name() + end;
    if (!finalEnd) s.resize(s.size() - std::strlen(end));
    return s;
  }

 private:
  std::mt19937 m_gen;
};

std::string Content(Shape shape, Draw& d) {
  switch (shape) {
    case kLfLines:
      return d.Lines("\n", true);
    case kCrLfLines:
      return d.Lines("\r\n", d.Below(2) == 0);
    case kNoFinalLineEnd:
      return d.Lines(d.Below(2) ? "\n" : "\r\n", false);
    case kBinary: {
      std::string s;
      for (uint32_t n = 1 + d.Below(2048); n > 0; --n) s += d.Below(4) ? d.Byte() : '\0';
      return s;
    }
    case kUtf16: {
      std::string s("\xFF\xFE", 2);
      for (char c : d.Lines("\r\n", d.Below(2) == 0)) {
        s += c;
        s += '\0';
      }
      return s;
    }
    case kUtf8Bom:
      return "\xEF\xBB\xBF" + d.Lines("\r\n", true);
    case kMegabyte: {
      std::string s;
      while (s.size() < (1u << 20)) s += d.Name() + "\r\n";
      return s;
    }
    default:
      return d.Lines("\n", d.Below(2) == 0);
  }
}

class LoadListPriorContent : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    SimRegCreateKey(HKEY_LOCAL_MACHINE, ReleaseKey());
    PutFile("addin/quillmark.arx", "arx");
  }
};

TEST_F(LoadListPriorContent, IsKeptByteForByteBeforeTheRecord) {
  const int kCases = 1200;
  Draw d(20040101u);
  int tried[kShapes] = {};
  for (int i = 0; i < kCases; ++i) {
    // A megabyte now and then; the rest spread over the other shapes.
    uint32_t drawn = d.Below(kShapes - 1);
    if (drawn >= kMegabyte) ++drawn;
    const Shape shape = i % 200 == 7 ? kMegabyte : static_cast<Shape>(drawn);
    const std::string prior = shape == kEmpty || shape == kAbsent ? "" : Content(shape, d);
    SCOPED_TRACE(std::string(kShapeNames[shape]) + " #" + std::to_string(i));
    ++tried[shape];

    std::filesystem::remove(Posix(kPath));  // its DOS attributes with it
    if (shape != kAbsent) PutFile(kPath, prior);
    if (shape == kReadOnly) {
      ASSERT_TRUE(SimSetDosAttributes("C:\\AutoCAD\\support\\ACAD.RX",
                                      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    }
    if (shape == kShortWrite) SimShortWrite("ACAD.RX", 1 + d.Below(14));
    HANDLE other = INVALID_HANDLE_VALUE;
    if (shape == kHeldOpen)
      other = CreateFileA("C:\\AutoCAD\\support\\ACAD.RX", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);

    WarnLog log;
    const BOOL installed = RunInstallation("C:\\AutoCAD\\", WarnLog::Record, &log);
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);

    const bool mustFail = shape == kReadOnly || shape == kHeldOpen || shape == kShortWrite;
    const std::string after = GetFile(kPath);
    if (mustFail) {
      EXPECT_FALSE(installed);
      ASSERT_EQ(1u, log.texts.size());
      EXPECT_EQ("Not find ACAD.RX!", log.texts[0]);
      ASSERT_EQ(prior.size(), after.size());
      EXPECT_TRUE(prior == after);
    } else {
      EXPECT_TRUE(installed);
      EXPECT_TRUE(log.texts.empty());
      ASSERT_EQ(prior.size() + kRecord.size(), after.size());
      // Compared without printing a megabyte when it differs.
      EXPECT_TRUE(after.compare(0, prior.size(), prior) == 0);
      EXPECT_EQ(kRecord, after.substr(prior.size()));
    }
    ASSERT_EQ(0, SimOpenHandleCount());
  }
  // Every shape was drawn at least once.
  for (int s = 0; s < kShapes; ++s) EXPECT_LT(0, tried[s]) << kShapeNames[s];
}

}  // namespace
