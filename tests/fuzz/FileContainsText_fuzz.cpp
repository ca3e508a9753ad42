// The content test against the plainest reading of what it promises: the
// whole file, NUL bytes dropped, L spaces in front, upper-cased, searched
// at once. The first bytes of the input choose the text: its length (short
// ones and ones past 64 bytes, where the block grows), where in the file it
// is taken from (often at a block boundary, so it straddles two blocks) and
// which letters change case; the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fileutil/FileSearch.h"

namespace {

std::string g_posixFile;
const char* const kWinFile = "C:\\probe.bin";

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool Reference(const std::string& data, const std::string& text) {
  std::string all(text.size(), ' ');
  for (char c : data)
    if (c) all += Upper(c);
  std::string needle;
  for (char c : text) needle += Upper(c);
  return all.find(needle) != std::string::npos;
}

bool WriteProbe(const std::string& data) {
  FILE* f = std::fopen(g_posixFile.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

int g_progress = 0;
void CountProgress(CFileSearch*, int status, void*) {
  if (status == NOTIFY_TEXT_PROGRESS) ++g_progress;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/qm-fuzz-text-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  setenv("QUILLMARK_DRIVE_C", pattern, 1);
  g_posixFile = std::string(pattern) + "/probe.bin";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 4) return 0;
  const uint8_t lengthByte = bytes[0], placeByte = bytes[1], caseByte = bytes[2], mode = bytes[3];
  std::string data(reinterpret_cast<const char*>(bytes + 4), size - 4);

  // 1..64 bytes most of the time, up to 300 now and then.
  const size_t length = (mode & 0x80) ? 65 + lengthByte : 1 + lengthByte % 64;
  const size_t block = 2 * length <= 128 ? 128 : 2 * length;
  const size_t read = block - length;
  std::string text;
  if ((mode & 3) != 3 && !data.empty()) {
    // Taken from the file, around a block boundary when mode says so.
    size_t at = (mode & 1) ? (placeByte % 8 + 1) * read : placeByte;
    at = at > length / 2 ? at - length / 2 : 0;
    at %= data.size();
    for (size_t i = at; i < data.size() && text.size() < length; ++i)
      if (data[i]) text += data[i];
  } else {
    text.assign(length, 'a');
    for (size_t i = 0; i < length && 4 + i < size; ++i)
      text[i] = static_cast<char>(bytes[4 + i] | 1);
  }
  for (size_t i = 0; i < text.size(); ++i)
    if ((caseByte >> (i % 8)) & 1) text[i] = static_cast<char>(text[i] ^ 0x20);
  // The text goes in as a C string: it ends at its first NUL.
  text = text.c_str();

  if (!WriteProbe(data)) std::abort();
  CFileSearch search;
  if (mode & 0x40) search.SetNotify(&CountProgress, nullptr);
  g_progress = 0;
  const bool got = search.FileContainsText(kWinFile, text.c_str()) != FALSE;
  const bool want = !text.empty() && Reference(data, text);
  if (got != want) {
    std::fprintf(stderr,
                 "FileContainsText gave %d, the whole file %d, text of %zu bytes, file of %zu\n",
                 got, want, text.size(), data.size());
    std::abort();
  }
  // Progress comes every ten blocks the file can fill, and only to a callback.
  const size_t l = text.size();
  const size_t blocks = l ? data.size() / (2 * l <= 128 ? 128 - l : l) + 1 : 0;
  if (static_cast<size_t>(g_progress) > blocks / 10 || (!(mode & 0x40) && g_progress != 0)) {
    std::fprintf(stderr, "%d progress notifications for at most %zu blocks\n", g_progress, blocks);
    std::abort();
  }
  return 0;
}
