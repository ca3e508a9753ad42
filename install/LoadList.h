// AutoCAD's load list ACAD.RX: one add-in file name per line.
#pragma once

#include "platform/framework/String.h"

// The record appended: the name on a line of its own, LF line ends. Its
// length is the text's, without the NUL.
constexpr char kLoadListRecord[] = "\nquillmark.arx\n";
constexpr DWORD kLoadListRecordLength = sizeof kLoadListRecord - 1;

// Appends the record to supportFolder + "ACAD.RX", creating the file when
// absent; the file is held open with no sharing, so one held open by anyone
// else, even for reading only, is not touched. FALSE when that path is
// longer than kMaxPathLength, the file cannot be opened, its end cannot be
// reached or the record is not written whole; a part written is cut off
// again, at any length of file, so the content already there stays as it
// was (only a cut that itself fails leaves the part). That content is never
// read.
BOOL AppendToLoadList(const CString& supportFolder);
