/*
 * Splits a switch token into its character and bare name, and joins them with the value again.
 */
#include "fileutil/PathArgument.h"

void CPathArgument::SetSwitch(CString strName) {
  Name = strName;
  // A name holding neither character leaves SwitchChar as it was.
  if (Name.Remove('/') > 0) SwitchChar = '/';
  if (Name.Remove('-') > 0) SwitchChar = '-';
  Name.Remove(' ');
}

CString CPathArgument::GetText() const {
  CString text;
  if (!Name.IsEmpty()) text.Format(" %c%s", SwitchChar, Name.GetString());
  if (!Value.IsEmpty()) {
    if (Value.Find(' ') < 0)
      text += ' ' + Value;
    else
      text += CString(" \"") + Value + '"';
  }
  return text;
}
