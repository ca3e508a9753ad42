// SearchOptions: what one CFileSearch::Run looks for, and the codes and
// filter bits that go with it.
#pragma once

#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/Time.h"
#include "platform/win32.h"

class CFileSearch;

// Status codes handed to the callback.
const int NOTIFY_MATCH = 0;          // the path just appended is the last result
const int NOTIFY_NO_MATCH = 1;       // an entry failed a test
const int NOTIFY_FOLDER = 2;         // a folder's entries come next
const int NOTIFY_TEXT_PROGRESS = 3;  // the content test read ten more blocks

// Filter bits of SearchOptions::Flags; a clear bit means no such test.
const DWORD SEARCH_BY_SIZE = 0x01;
const DWORD SEARCH_BY_MODIFIED = 0x02;
const DWORD SEARCH_BY_CREATED = 0x04;
const DWORD SEARCH_BY_ACCESSED = 0x08;
const DWORD SEARCH_BY_ATTRIBUTES = 0x10;
const DWORD SEARCH_BY_TEXT = 0x20;

typedef void (*SearchNotify)(CFileSearch* pSearch, int nStatus, void* pData);

// A plain value record; every range is inclusive at both ends.
struct SearchOptions {
  SearchOptions()
      : Mask("*.*"),
        CreatedFrom(CTime::GetCurrentTime()),
        CreatedTo(CTime::GetCurrentTime()),
        ModifiedFrom(CTime::GetCurrentTime()),
        ModifiedTo(CTime::GetCurrentTime()),
        AccessedFrom(CTime::GetCurrentTime()),
        AccessedTo(CTime::GetCurrentTime()) {}

  CString Folder;
  CString Mask;
  CString Text;
  BOOL Recurse = FALSE;
  DWORD Flags = 0;
  int64_t SizeFrom = 0;
  int64_t SizeTo = 0;
  CTime CreatedFrom;
  CTime CreatedTo;
  CTime ModifiedFrom;
  CTime ModifiedTo;
  CTime AccessedFrom;
  CTime AccessedTo;
  DWORD Attributes = 0;
};
