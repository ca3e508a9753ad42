// CPathArgument: one element of a command line's argument list, a switch
// (its character and name) with the value that follows it.
#pragma once

#include "platform/framework/String.h"

class CPathArgument {
 public:
  CPathArgument() = default;
  CPathArgument(const CPathArgument&) = default;
  CPathArgument& operator=(const CPathArgument&) = default;
  CPathArgument(CPathArgument&&) noexcept = default;
  CPathArgument& operator=(CPathArgument&&) noexcept = default;
  virtual ~CPathArgument() = default;

  // Name = strName without its "/", "-" and blanks; the switch character
  // becomes the last of "/" and "-" that was removed ("-" when both were).
  void SetSwitch(CString strName);
  // The element as command-line text, with a leading blank: " /name value",
  // the value in double quotes when it holds a blank.
  CString GetText() const;

  TCHAR SwitchChar = '/';
  CString Name;
  CString Value;
};
