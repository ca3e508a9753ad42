// Files part of the stand-in's control API.
#pragma once

#include "platform/sim/Win32Base.h"

// Drive C: becomes this POSIX folder ("c:\x\y" is <folder>/x/y). Null unmaps
// it. Without a call, the environment variable QUILLMARK_DRIVE_C is used.
void SimMapDriveC(const char* posixFolder);
// The POSIX folder drive C: stands for, empty when none.
const char* SimDriveCFolder();
// The process's current directory, a Windows path ("C:\addin"). Fails
// (false) when it is not an existing folder on drive C:.
bool SimSetCurrentDirectory(const char* winPath);

// The POSIX path a Windows path maps to (names matched as CreateFileA
// would, the last one may be missing); empty when it cannot be mapped.
const char* SimPosixPath(const char* winPath);

// Writes the DOS attributes as Wine and Samba keep them: the user.DOSATTRIB
// extended attribute in text form ("0x20"). A test uses it to make a file
// without the archive bit. False when the file is missing or the file
// system refuses extended attributes.
bool SimSetDosAttributes(const char* winPath, DWORD attrs);

// Times as the listing reports them. Creation time cannot be set on Linux,
// so the stand-in keeps it beside the file; access and write times are set
// on the file itself. A null pointer leaves that time as it is.
bool SimSetFileTimes(const char* winPath, const FILETIME* creation, const FILETIME* lastAccess,
                     const FILETIME* lastWrite);

// The next WriteFile on a file whose Windows path contains pathContains
// (letters without case) writes only `bytes` bytes and still succeeds.
void SimShortWrite(const char* pathContains, DWORD bytes);

// Fault subjects of the files part: the path as the caller wrote it; for
// CopyFileA "<source> -> <destination>", so either end can be matched.
// Calls on a handle (ReadFile, WriteFile, SetFilePointer, CloseHandle,
// FindNextFileA) match the path it was opened with, or the folder listed.

// The ANSI code page names are taken in: 1252 (the default, one byte a
// character), 932 (Japanese) or 936 (Chinese), whose double-byte
// characters may end in 0x5C, a backslash's byte. False for another page.
bool SimSetAnsiCodePage(UINT codePage);

// Handles still open.
int SimOpenFileHandles();
int SimOpenFindHandles();
// Files, find handles and registry keys together; the window half keeps its
// own counts.
int SimOpenHandleCount();
