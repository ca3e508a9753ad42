// Arbitrary bytes as a path or command line, with every flag combination:
// every accessor runs, the parts keep their shape, and a path text the
// object produced splits again to the same parts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileutil/PathParts.h"
#include "platform/framework/MultiByte.h"
#include "platform/framework/ShellPath.h"
#include "platform/sim/ControlCodePage.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

struct Parts {
  CString drive, directory, title, extension;
  bool operator==(const Parts& o) const {
    return drive == o.drive && directory == o.directory && title == o.title &&
           extension == o.extension;
  }
};

Parts Read(CPathParts& parts) {
  Parts p;
  const CString location = parts.GetLocation();
  const CString fileName = parts.GetFileName();
  p.directory = parts.GetDirectory(-1);
  p.drive = location.Left(location.GetLength() - p.directory.GetLength());
  const CString extension = parts.GetExtension();
  p.title = fileName.Left(fileName.GetLength() - extension.GetLength());
  p.extension = extension.Mid(1);
  Check(location == p.drive + p.directory, "location is drive and directory");
  Check(fileName == p.title + extension, "file name is title and extension");
  return p;
}

// A path text that still begins and ends with a quote (a lone quote does
// both) has lost one pair to the unquoting; quoting it again gives the same
// text to split.
CString Requote(const CString& text) {
  const int n = text.GetLength();
  if (n >= 1 && text.GetAt(0) == '"' && text.GetAt(n - 1) == '"') return '"' + text + '"';
  return text;
}

void CheckShape(CPathParts& parts, const Parts& p, BOOL folder) {
  Check(p.drive.IsEmpty() || (p.drive.GetLength() == 2 && p.drive.GetAt(1) == ':'),
        "drive is empty or x:");
  Check(p.directory.Find('/') < 0, "directory holds no forward slash");
  const int dirLength = p.directory.GetLength();
  Check(dirLength == 0 || p.directory.GetAt(dirLength - 1) == '\\',
        "directory ends in a separator");
  if (!folder) Check(dirLength <= 255, "directory within its limit");
  Check(p.title.GetLength() <= 255, "title within its limit");
  Check(p.extension.GetLength() <= 254, "extension within its limit");
  Check(p.title.FindOneOf("\\/") < 0 && p.extension.FindOneOf("\\/.") < 0,
        "file name parts hold no separator");
  Check(p.extension.IsEmpty() || !p.title.IsEmpty(), "no extension without a title");
  if (folder) Check(p.title.IsEmpty() && p.extension.IsEmpty(), "folder has no file name");
  Check(parts.HasTitle() == !p.title.IsEmpty(), "HasTitle");
  const BOOL relative = dirLength > 0 && p.directory.GetAt(0) != '\\';
  Check(parts.IsRelative() == relative, "IsRelative");
  Check(parts.IsDriveAbsolute() == (!p.drive.IsEmpty() && !relative), "IsDriveAbsolute");

  // The components, each followed by "\", make up the directory after its
  // skipped root.
  const int count = parts.GetDirectoryCount();
  CString joined;
  for (int i = 0; i < count; ++i) {
    const CString component = parts.GetDirectory(i);
    Check(component.Find('\\') < 0, "component holds no separator");
    joined += component + '\\';
  }
  Check(parts.GetDirectory(count).IsEmpty() && parts.GetDirectory(count + 100).IsEmpty(),
        "component past the end is empty");
  Check(count == parts.GetDirectoryCount(), "component count is stable");
  if (dirLength > 0) {
    const int root = dirLength - joined.GetLength();
    Check(root >= 0 && root <= 2, "at most two root characters skipped");
    Check(p.directory.Mid(root) == joined, "components rebuild the directory");
    Check(root == (relative                                              ? 0
                   : (p.drive.IsEmpty() && p.directory.GetAt(1) == '\\') ? 2
                                                                         : 1),
          "root skipped as its form says");
  } else {
    Check(count == 0, "no components without a directory");
  }
}

void CheckArguments(CPathParts& parts, BOOL arguments) {
  const CString text = parts.GetArgument(-1, FALSE);
  const int count = parts.GetArgumentCount();
  if (!arguments) Check(text.IsEmpty() && count == 0, "no arguments without bArguments");
  for (int i = 0; i < count; ++i) {
    const CString name = parts.GetArgument(i, TRUE);
    Check(name.FindOneOf("/- ") < 0, "switch name holds no switch character or blank");
    Check(!name.IsEmpty() || !parts.GetArgument(i, FALSE).IsEmpty() || text.Find('/') >= 0 ||
              text.Find('-') >= 0,
          "an empty element comes from a bare switch");
  }
  Check(parts.GetArgument(count, TRUE).IsEmpty() && parts.GetArgument(count, FALSE).IsEmpty(),
        "argument past the end is empty");
  Check(parts.GetArgument(-1, TRUE) == text, "argument text is stable");
}

// A lead byte before the terminator is half a character. A separator put
// after it (folder mode) joins it into one character, as the system's
// PathAddBackslashA does too, so the parts lose their shape; such a text is
// only run through every accessor. Half a character is left where the text
// ends so, or where unquoting takes away a closing quote that was the
// second byte of a character, as PathUnquoteSpacesA does.
bool EndsInHalfCharacter(const char* text) {
  const char* last = text;
  for (const char* p = text; *p; p = qm::NextChar(p)) last = p;
  return *last && qm::NextChar(last) - last == 1 && qm::IsLeadByte(*last);
}

bool SplitsHalfCharacter(const std::string& input, BOOL arguments) {
  if (input.size() >= MAX_PATH) return false;
  char buffer[MAX_PATH];
  std::memcpy(buffer, input.c_str(), input.size() + 1);
  if (arguments) qm::PathRemoveArgsA(buffer);
  if (EndsInHalfCharacter(buffer)) return true;
  const size_t n = std::strlen(buffer);
  if (n < 2 || buffer[0] != '"' || buffer[n - 1] != '"') return false;
  buffer[n - 1] = '\0';
  return EndsInHalfCharacter(buffer);
}

// A path text split again keeps the drive and directory, and the file name
// too unless it ended in dots: "a.b." names the file a.b, which reads back
// with the extension b. The dot is any 0x2E byte, as the split takes it,
// even the second byte of a character.
void CheckResplit(const Parts& p, const Parts& q) {
  Check(q.drive == p.drive && q.directory == p.directory, "path text splits to the same place");
  if (!(p.extension.IsEmpty() && std::strchr(p.title, '.')))
    Check(q == p, "path text splits to the same parts");
}

void FuzzOne(const std::string& input, BOOL folder, BOOL arguments) {
  CPathParts parts(input.c_str(), folder, arguments);
  const Parts p = Read(parts);
  CheckShape(parts, p, folder);
  CheckArguments(parts, arguments);

  const CString pathText = parts.GetPathText();
  Check(pathText == parts.GetFullPath(FALSE, FALSE), "GetPathText is GetFullPath(FALSE, FALSE)");
  Check(pathText == p.drive + p.directory + p.title +
                        (p.extension.IsEmpty() ? CString() : '.' + p.extension),
        "path text joins the parts");
  Check(parts.GetFullPath(FALSE, TRUE) == input.c_str(), "input kept");
  Check(parts.GetFullPath(TRUE, TRUE) == input.c_str(), "input holds its arguments");
  if (input.size() >= MAX_PATH) Check(pathText.IsEmpty(), "long text refused");

  // Short enough that no part was cut, and that the path text, quoted once
  // more, is not cut either.
  if (input.size() > 250) return;
  CPathParts again(Requote(pathText), folder, FALSE);
  const Parts q = Read(again);
  CheckShape(again, q, folder);
  CheckResplit(p, q);
  CPathParts third(Requote(again.GetPathText()), folder, FALSE);
  CheckResplit(q, Read(third));

  // With arguments, the joined command line reads back the same; a quote in
  // the path (no file name holds one) would change where it ends, and so
  // would half a character at its end (left when the dot the title ended
  // before was the second byte of a character), which takes the blank after
  // it for its second byte.
  if (arguments && pathText.Find('"') < 0 && !EndsInHalfCharacter(pathText)) {
    const CString line = parts.GetFullPath(TRUE, FALSE);
    CPathParts reread(line, folder, TRUE);
    Check(Read(reread) == q, "command line reads back its path");
    Check(reread.GetArgument(-1, FALSE) == parts.GetArgument(-1, FALSE),
          "command line reads back its arguments");
  }
}

void RunOnly(const std::string& input, BOOL folder, BOOL arguments) {
  CPathParts parts(input.c_str(), folder, arguments);
  Read(parts);
  for (int i = 0; i <= parts.GetDirectoryCount(); ++i) parts.GetDirectory(i);
  for (int i = 0; i <= parts.GetArgumentCount(); ++i) parts.GetArgument(i, TRUE);
  CPathParts again(parts.GetFullPath(TRUE, FALSE), folder, arguments);
  again.GetDirectoryCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The text ends at its first NUL, as any C string passed in would.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string text(input.c_str());
  // In the single-byte default and in two double-byte code pages, where a
  // byte 0x5C, blank or quote may be the second of a character.
  for (UINT codePage : {1252u, 932u, 936u}) {
    SimSetAnsiCodePage(codePage);
    for (BOOL folder : {FALSE, TRUE})
      for (BOOL arguments : {FALSE, TRUE}) {
        if (SplitsHalfCharacter(text, arguments))
          RunOnly(text, folder, arguments);
        else
          FuzzOne(text, folder, arguments);
      }
  }
  SimSetAnsiCodePage(1252);
  return 0;
}
