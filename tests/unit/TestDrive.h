// CTestFolder: a fresh, empty folder for a portable test, the same source
// in both builds. Natively it holds a CSimTempDrive (a reset stand-in,
// drive C: on a new temporary POSIX folder); under Wine it is a new folder
// below Wine's temporary folder. Either way Path() is its Windows path,
// ending in "\", and the folder is gone again when the object goes.
//
//   CTestFolder dir;
//   dir.MakeFolder("sub");
//   dir.WriteFile("sub\\a.txt", "hello");
//   CFileFind find;
//   find.FindFile(dir.Path() + "sub\\*.*");
//
// Paths past MAX_PATH - 1 characters, which Windows' ANSI calls refuse,
// are made with the ...AnyLength helpers: natively below PosixRoot(), on
// Windows through the "\\?\" form of the wide calls.
//
// CTestCurrentDirectory sets the current directory for one test and puts
// the old one back afterwards (under Wine it is the process's own).
#pragma once

#include <string>

#include "platform/framework/String.h"
#include "platform/win32.h"

#ifdef _WIN32
#include <vector>
#else
#include <filesystem>
#include <fstream>

#include "SimTempDrive.h"
#endif

#ifdef _WIN32
namespace testdrive {

// The "\\?\" form, which takes paths of any length.
inline std::wstring Wide(const CString& path) {
  const int n = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  std::vector<wchar_t> text(n > 0 ? n : 1, L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, path, -1, text.data(), n);
  return L"\\\\?\\" + std::wstring(text.data());
}

namespace detail {
inline void RemoveTree(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A link to a folder goes as the link; never delete through it.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    if (!::RemoveDirectoryW(path.c_str())) ::DeleteFileW(path.c_str());
    return;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::DeleteFileW(path.c_str());
    return;
  }
  WIN32_FIND_DATAW data;
  HANDLE h = ::FindFirstFileW((path + L"\\*").c_str(), &data);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
    } while (::FindNextFileW(h, &data));
    ::FindClose(h);
  }
  ::RemoveDirectoryW(path.c_str());
}
}  // namespace detail

// A file, or a folder with everything below it, read-only or not, at any
// length.
inline void RemoveTree(const CString& path) { detail::RemoveTree(Wide(path)); }

}  // namespace testdrive
#endif

class CTestFolder {
 public:
  CTestFolder()
#ifndef _WIN32
      : m_drive("qmtest")
#endif
  {
#ifdef _WIN32
    static int serial = 0;
    char temp[MAX_PATH];
    const DWORD n = ::GetTempPathA(MAX_PATH, temp);
    CString base = (n > 0 && n < MAX_PATH) ? CString(temp) : CString("C:\\");
    if (base.GetAt(base.GetLength() - 1) != '\\') base += '\\';
    for (int attempt = 0; attempt < 100; ++attempt) {
      CString name;
      name.Format("qmtest-%lu-%d\\", static_cast<unsigned long>(::GetCurrentProcessId()), ++serial);
      if (::CreateDirectoryA((base + name).Left((base + name).GetLength() - 1), nullptr)) {
        m_path = base + name;
        break;
      }
    }
#else
    // A folder below the root, so listings see "." and ".." as in any folder.
    ::CreateDirectoryA("C:\\fixture", nullptr);
    m_path = "C:\\fixture\\";
#endif
  }

  ~CTestFolder() {
#ifdef _WIN32
    if (!m_path.IsEmpty()) testdrive::RemoveTree(m_path.Left(m_path.GetLength() - 1));
    if (!m_otherVolume.IsEmpty())
      testdrive::RemoveTree(m_otherVolume.Left(m_otherVolume.GetLength() - 1));
#endif
  }

  CTestFolder(const CTestFolder&) = delete;
  CTestFolder& operator=(const CTestFolder&) = delete;

  // The folder's Windows path, ending in "\"; empty if it could not be made.
  CString Path() const { return m_path; }

  // rel is below Path(), with "\" between names.
  bool MakeFolder(const char* rel) const {
    return ::CreateDirectoryA(m_path + rel, nullptr) != FALSE;
  }

  bool WriteFile(const char* rel, const std::string& bytes) const {
    HANDLE h = ::CreateFileA(m_path + rel, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    return WriteAndClose(h, bytes);
  }

  // The whole file; empty when it cannot be read.
  std::string ReadFile(const char* rel) const {
    std::string bytes;
    HANDLE h = ::CreateFileA(m_path + rel, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    ::CloseHandle(h);
    return bytes;
  }

  bool Exists(const char* rel) const {
    return ::GetFileAttributesA(m_path + rel) != INVALID_FILE_ATTRIBUTES;
  }

  // The access and write times as a listing reports them; a null pointer
  // leaves that time as it is. The creation time too, where the platform
  // can set it: Wine keeps the one Linux gives.
  bool SetTimes(const char* rel, const FILETIME* creation, const FILETIME* lastAccess,
                const FILETIME* lastWrite) const {
#ifdef _WIN32
    HANDLE h =
        ::CreateFileA(m_path + rel, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const BOOL ok = ::SetFileTime(h, creation, lastAccess, lastWrite);
    ::CloseHandle(h);
    return ok != FALSE;
#else
    return SimSetFileTimes(m_path + rel, creation, lastAccess, lastWrite);
#endif
  }

  bool MakeFolderAnyLength(const std::string& rel) const {
#ifdef _WIN32
    return ::CreateDirectoryW(testdrive::Wide(m_path + rel.c_str()).c_str(), nullptr) != FALSE;
#else
    std::error_code ec;
    return std::filesystem::create_directory(Posix(rel), ec);
#endif
  }

  bool WriteFileAnyLength(const std::string& rel, const std::string& bytes) const {
#ifdef _WIN32
    HANDLE h = ::CreateFileW(testdrive::Wide(m_path + rel.c_str()).c_str(), GENERIC_WRITE, 0,
                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return WriteAndClose(h, bytes);
#else
    std::ofstream out(Posix(rel), std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
#endif
  }

  bool ExistsAnyLength(const std::string& rel) const {
#ifdef _WIN32
    return ::GetFileAttributesW(testdrive::Wide(m_path + rel.c_str()).c_str()) !=
           INVALID_FILE_ATTRIBUTES;
#else
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(Posix(rel), ec));
#endif
  }

  // A fresh folder on a volume other than Path()'s, ending in "\": natively
  // one below Path() that the stand-in mounts as a volume of its own, as
  // NTFS mounts a volume on a folder; under Wine one below Z:\dev\shm, a
  // Linux file system of its own. Empty when there is none.
  CString OtherVolume() {
    if (!m_otherVolume.IsEmpty()) return m_otherVolume;
#ifdef _WIN32
    static int serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      CString name;
      name.Format("Z:\\dev\\shm\\qmtest-%lu-%d",
                  static_cast<unsigned long>(::GetCurrentProcessId()), ++serial);
      if (::CreateDirectoryA(name, nullptr)) {
        m_otherVolume = name + "\\";
        break;
      }
      if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
#else
    if (MakeFolder("volume") && SimMountVolume(m_path + "volume"))
      m_otherVolume = m_path + "volume\\";
#endif
    return m_otherVolume;
  }

#ifndef _WIN32
  // The POSIX folder drive C: is mapped to (the stand-in only).
  const std::string& PosixRoot() const { return m_drive.Root(); }
#endif

 private:
  // Writes all of bytes to h, a file just opened (false if it could not be),
  // and closes it.
  static bool WriteAndClose(HANDLE h, const std::string& bytes) {
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    return ok && written == bytes.size();
  }

#ifndef _WIN32
  std::string Posix(std::string rel) const {
    for (char& c : rel)
      if (c == '\\') c = '/';
    return m_drive.Root() + "/fixture/" + rel;
  }

  CSimTempDrive m_drive;
#endif
  CString m_path;
  CString m_otherVolume;
};

class CTestCurrentDirectory {
 public:
  explicit CTestCurrentDirectory(const char* winPath) {
    char old[MAX_PATH];
    const DWORD n = ::GetCurrentDirectoryA(MAX_PATH, old);
    if (n > 0 && n < MAX_PATH) m_old = old;
    m_ok = ::SetCurrentDirectoryA(winPath) != FALSE;
  }
  ~CTestCurrentDirectory() {
    if (!m_old.IsEmpty()) ::SetCurrentDirectoryA(m_old);
  }
  CTestCurrentDirectory(const CTestCurrentDirectory&) = delete;
  CTestCurrentDirectory& operator=(const CTestCurrentDirectory&) = delete;

  bool IsSet() const { return m_ok; }

 private:
  CString m_old;
  bool m_ok = false;
};
