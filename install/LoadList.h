// AutoCAD's load list ACAD.RX: one add-in file name per line.
#pragma once

#include "platform/framework/String.h"

// The record appended: the name on a line of its own, LF line ends.
extern const char kLoadListRecord[];
const DWORD kLoadListRecordLength = 15;

// Appends the record to supportFolder + "ACAD.RX", creating the file when
// absent. FALSE when the file cannot be opened, its end cannot be reached or
// the record is not written whole; a part written is cut off again, so the
// content already there stays as it was. That content is never read.
BOOL AppendToLoadList(const CString& supportFolder);
