// The content test's block logic over data in memory, with every read size
// and block logged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fileutil/TextScan.h"

namespace {

class CMemorySource : public CTextSource {
 public:
  explicit CMemorySource(std::string data) : m_data(std::move(data)) {}

  UINT Read(void* lpBuf, UINT nCount) override {
    Reads.push_back(nCount);
    const size_t n = std::min<size_t>(nCount, m_data.size() - m_pos);
    m_data.copy(static_cast<char*>(lpBuf), n, m_pos);
    m_pos += n;
    return static_cast<UINT>(n);
  }
  void BlockDone() override { ++Blocks; }

  std::vector<UINT> Reads;
  int Blocks = 0;

 private:
  std::string m_data;
  size_t m_pos = 0;
};

std::string Bytes(const char* p, size_t n) { return std::string(p, n); }

std::string Utf16(const std::string& s) {
  std::string out;
  for (char c : s) {
    out += c;
    out += '\0';
  }
  return out;
}

struct ScanCase {
  const char* name;
  std::string data;
  std::string text;
  bool found;
};

class TextScanCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TextScanCases, FindsAsTheWholeFileWould) {
  const ScanCase& c = GetParam();
  CMemorySource source(c.data);
  EXPECT_EQ(c.found, TextSourceContains(source, c.text.c_str()) != FALSE) << c.name;
}

// Data of 500 bytes of filler with the text put at `at`.
std::string Put(const std::string& text, size_t at, size_t size = 500, char fill = 'x') {
  std::string s(size, fill);
  s.replace(at, text.size(), text);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextScanCases,
    ::testing::Values(
        ScanCase{"letter case", "say HeLLo there", "hello", true},
        ScanCase{"text upper, data lower", "abc hello", "HELLO", true},
        ScanCase{"absent", Put("hellp", 10), "hello", false},
        ScanCase{"NUL inside the data", Bytes("A\0B", 3), "AB", true},
        ScanCase{"NUL bytes only", std::string(400, '\0'), "a", false},
        ScanCase{"UTF-16 style data", Utf16("xx Hello xx"), "hello", true},
        // 8-byte text: reads of 120, the first block holds data 0..119.
        ScanCase{"across the first two blocks", Put("abcdefgh", 116), "ABCDEFGH", true},
        ScanCase{"ends at the last byte of a block", Put("abcdefgh", 112), "abcdefgh", true},
        ScanCase{"begins at the first byte of the second block", Put("abcdefgh", 120), "abcdefgh",
                 true},
        // Stored with NULs, the text spans 16 raw bytes across the boundary.
        ScanCase{"UTF-16 text across two blocks", Put(Utf16("abcdefgh"), 110), "abcdefgh", true},
        ScanCase{"NUL run across blocks", Put(std::string(300, '\0'), 100, 500, 'k') + "",
                 std::string(8, 'k'), true},
        ScanCase{"no spaces brought in after a NUL run",
                 std::string("AB") + std::string(300, '\0') + "C", "  C", false},
        ScanCase{"leading spaces match at the start", "ab rest", "  ab", true},
        ScanCase{"leading spaces not elsewhere", "xab rest", "   ab", false},
        ScanCase{"spaces only match an empty file", "", "   ", true},
        ScanCase{"empty file", "", "a", false}, ScanCase{"empty text", "anything", "", false},
        ScanCase{"long text across blocks", Put(std::string(100, 'q') + "!", 120, 600),
                 std::string(100, 'Q') + "!", true},
        ScanCase{"longer than the file", "short", "shorter", false},
        // Inside the word-at-a-time fold, z is a letter like any other.
        ScanCase{"z folded eight bytes at a time", Put("lazy zebra", 40), "LAZY ZEBRA", true},
        // Reads of 120: the text starts in the tail carried from the first
        // block, a block of NULs only goes by, and the third brings the rest
        // without another first letter.
        ScanCase{"first letter carried over a block of NULs",
                 std::string(116, 'x') + "abcd" + std::string(120, '\0') + "efgh" +
                     std::string(116, 'x'),
                 "abcdefgh", true}),
    [](const ::testing::TestParamInfo<ScanCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(TextScan, ReadSizesFollowTheTextLength) {
  struct {
    size_t length;
    UINT read;
  } cases[] = {{8, 120}, {64, 64}, {65, 65}, {1, 127}, {200, 200}};
  for (const auto& c : cases) {
    // Three full reads and a short one; the text is absent.
    CMemorySource source(std::string(3 * c.read + 5, 'x'));
    EXPECT_FALSE(TextSourceContains(source, std::string(c.length, 'y').c_str()));
    ASSERT_EQ(4u, source.Reads.size()) << c.length;
    for (UINT r : source.Reads) EXPECT_EQ(c.read, r) << c.length;
    EXPECT_EQ(4, source.Blocks);
  }
}

TEST(TextScan, StopsAtTheFirstBlockThatHoldsTheText) {
  CMemorySource source(Put("needle", 250, 5000));  // third block of 122 new bytes
  EXPECT_TRUE(TextSourceContains(source, "NEEDLE"));
  EXPECT_EQ(3u, source.Reads.size());
  EXPECT_EQ(3, source.Blocks);
}

TEST(TextScan, ExactMultipleOfTheReadEndsWithAnEmptyRead) {
  CMemorySource source(std::string(240, 'x'));
  EXPECT_FALSE(TextSourceContains(source, "abcdefgh"));
  EXPECT_EQ(3u, source.Reads.size());
}

// A source that claims more bytes than it was asked for is believed up to
// what was asked: nothing is looked at past the block.
TEST(TextScan, ASourceClaimingMoreThanAskedIsCut) {
  class COverclaiming : public CTextSource {
   public:
    UINT Read(void* lpBuf, UINT nCount) override {
      if (++Reads > 3) return 0;
      std::memset(lpBuf, Reads == 3 ? 'n' : 'x', nCount);
      return nCount + 1000;
    }
    void BlockDone() override {}
    int Reads = 0;
  };
  COverclaiming source;
  EXPECT_TRUE(TextSourceContains(source, "nnn"));
  COverclaiming absent;
  EXPECT_FALSE(TextSourceContains(absent, "abc"));
  EXPECT_EQ(4, absent.Reads);
}

TEST(TextScan, EmptyTextReadsNothing) {
  CMemorySource source("abc");
  EXPECT_FALSE(TextSourceContains(source, ""));
  EXPECT_FALSE(TextSourceContains(source, nullptr));
  EXPECT_TRUE(source.Reads.empty());
}

}  // namespace
