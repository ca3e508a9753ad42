#include <gtest/gtest.h>

#include <string>

#include "TestDrive.h"
#include "platform/framework/File.h"

namespace {

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

// Reads the whole file in pieces of `chunk` bytes; every piece but the
// last must be full.
std::string ReadInPieces(CFile& file, UINT chunk) {
  std::string all;
  std::string piece(chunk, '\0');
  for (;;) {
    const UINT n = file.Read(&piece[0], chunk);
    all.append(piece, 0, n);
    if (n < chunk) break;
  }
  return all;
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(dir.WriteFile("data.bin", content));
    ASSERT_TRUE(dir.MakeFolder("folder"));
  }
  CTestFolder dir;
  const std::string content = Pattern(200000);
};

TEST_F(FileTest, ReadsTheWholeFileInPiecesOfAnySize) {
  const UINT chunks[] = {1, 120, 4096, 65535, 65536, 65537, 100000, 300000};
  for (UINT chunk : chunks) {
    CFile file;
    ASSERT_TRUE(file.Open(dir.Path() + "data.bin", 0)) << chunk;
    EXPECT_EQ(content, ReadInPieces(file, chunk)) << chunk;
    // At the end every further read gives nothing.
    char byte;
    EXPECT_EQ(0u, file.Read(&byte, 1)) << chunk;
  }
}

TEST_F(FileTest, EmptyFileReadsNothing) {
  ASSERT_TRUE(dir.WriteFile("empty", ""));
  CFile file;
  ASSERT_TRUE(file.Open(dir.Path() + "empty", 0));
  char buffer[16];
  EXPECT_EQ(0u, file.Read(buffer, sizeof buffer));
}

TEST_F(FileTest, CannotOpenWhatIsMissingOrAFolder) {
  const char* names[] = {"missing.txt", "folder", "nofolder\\data.bin"};
  for (const char* name : names) {
    CFile file;
    EXPECT_FALSE(file.Open(dir.Path() + name, 0)) << name;
    char byte;
    EXPECT_EQ(0u, file.Read(&byte, 1)) << name;
  }
}

// Only reading is offered: any other flags, and no name, open nothing, so
// the file stays free for a writer that shares it with no one.
TEST_F(FileTest, OpensForReadingOnly) {
  const CString path = dir.Path() + "data.bin";
  const struct {
    const char* name;
    UINT flags;
  } rows[] = {{path, 1}, {path, 2}, {path, 0x1000}, {nullptr, 0}};
  for (const auto& row : rows) {
    CFile file;
    EXPECT_FALSE(file.Open(row.name, row.flags)) << row.flags;
    CHandle writer(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(writer.IsValid()) << row.flags;
  }
}

TEST_F(FileTest, SharesWithReadersButNotWithWriters) {
  const CString path = dir.Path() + "data.bin";
  struct Holder {
    DWORD access;
    DWORD share;
    bool openable;
  };
  const Holder holders[] = {
      {GENERIC_READ, FILE_SHARE_READ, true},
      {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {GENERIC_READ, 0, false},
      {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
      {GENERIC_WRITE, FILE_SHARE_READ, false},
  };
  for (const Holder& h : holders) {
    CHandle other(::CreateFileA(path, h.access, h.share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(other.IsValid());
    CFile file;
    EXPECT_EQ(h.openable, file.Open(path, 0) != FALSE) << h.access << " " << h.share;
  }

  // While the file is open, a writer is turned away and a reader let in.
  CFile file;
  ASSERT_TRUE(file.Open(path, 0));
  CHandle writer(::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_FALSE(writer.IsValid());
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), ::GetLastError());
  CHandle reader(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(reader.IsValid());
  file.Close();
  reader.Close();
  CHandle later(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
  EXPECT_TRUE(later.IsValid());
}

// Whatever the file before left behind (bytes in the buffer, its end
// reached), the next one opened reads from its own start, closed first or not.
TEST_F(FileTest, ReopenStartsAtTheBeginning) {
  ASSERT_TRUE(dir.WriteFile("small.txt", "hello world"));
  const struct {
    const char* what;
    bool toTheEnd;  // else five bytes
    bool closeFirst;
  } rows[] = {
      {"five bytes read", false, false},
      {"read to its end, closed", true, true},
      {"read to its end", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CFile file;
    ASSERT_TRUE(file.Open(dir.Path() + "data.bin", 0));
    if (row.toTheEnd) {
      ASSERT_EQ(content, ReadInPieces(file, 4096));
    } else {
      char buffer[5];
      ASSERT_EQ(5u, file.Read(buffer, 5));
    }
    if (row.closeFirst) file.Close();
    ASSERT_TRUE(file.Open(dir.Path() + "small.txt", 0));
    char text[32];
    ASSERT_EQ(11u, file.Read(text, sizeof text));
    EXPECT_EQ("hello world", std::string(text, 11));
    file.Close();
    EXPECT_EQ(0u, file.Read(text, sizeof text));
  }
}

}  // namespace
