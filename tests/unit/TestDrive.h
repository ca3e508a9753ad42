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
// CTestCurrentDirectory sets the current directory for one test and puts
// the old one back afterwards (under Wine it is the process's own).
#pragma once

#include <string>

#include "platform/framework/String.h"
#include "platform/win32.h"

#ifndef _WIN32
#include "SimTempDrive.h"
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
    if (!m_path.IsEmpty()) RemoveTree(m_path.Left(m_path.GetLength() - 1));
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
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    return ok && written == bytes.size();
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

#ifndef _WIN32
  // The POSIX folder drive C: is mapped to (the stand-in only).
  const std::string& PosixRoot() const { return m_drive.Root(); }
#endif

 private:
#ifdef _WIN32
  static void RemoveTree(const CString& folder) {
    WIN32_FIND_DATAA data;
    HANDLE h = ::FindFirstFileA(folder + "\\*", &data);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const CString name = data.cFileName;
        if (name == "." || name == "..") continue;
        const CString path = folder + "\\" + name;
        ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        // A link to a folder goes as the link; never delete through it.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
          if (!::RemoveDirectoryA(path)) ::DeleteFileA(path);
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(path);
        } else {
          ::DeleteFileA(path);
        }
      } while (::FindNextFileA(h, &data));
      ::FindClose(h);
    }
    ::RemoveDirectoryA(folder);
  }
#else
  CSimTempDrive m_drive;
#endif
  CString m_path;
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
