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

// The existing folder winPath below C:\ becomes the root of a volume of its
// own, as when NTFS mounts a volume on it: it lists as a reparse point, and
// what lies below it has that volume's serial number. Each volume numbers
// its files itself; every root folder has the index NTFS gives a root, so
// the same index comes up on each volume. False when the folder is missing
// or is the drive's root.
bool SimMountVolume(const char* winFolder);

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

// Handles still open.
int SimOpenFileHandles();
int SimOpenFindHandles();
// Files, find handles and registry keys together; the window half keeps its
// own counts.
int SimOpenHandleCount();
