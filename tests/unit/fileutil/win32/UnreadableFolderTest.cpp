// The walk against a folder the system itself refuses to list. On Windows
// the test makes one: an access list that grants nothing, which its owner
// may change back. Wine, run as an ordinary user, turns that list into a
// folder without permissions, which it then cannot open to change back; so
// under Wine the folder is made unreadable from outside
// (unreadable_folder.sh) and named in QM_UNREADABLE_TREE. Natively the
// stand-in fails the listing instead (sim/FileSearchSimTest.cpp,
// sim/WalkHazardTest.cpp).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestDrive.h"
#include "TestPlatform.h"
#include "fileutil/FileSearch.h"
#include "tests/unit/fileutil/SearchResults.h"

namespace {

// The folder's access list grants nothing while the object lives; then
// everyone may do everything again, so the test's folder can go.
class CLockedFolder {
 public:
  explicit CLockedFolder(const CString& path) : m_path(path) {
    ACL empty;
    m_locked = ::InitializeAcl(&empty, sizeof empty, ACL_REVISION) && Set(&empty);
  }
  ~CLockedFolder() {
    alignas(DWORD) BYTE buffer[256];
    ACL* open = reinterpret_cast<ACL*>(buffer);
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (::InitializeAcl(open, sizeof buffer, ACL_REVISION) &&
        ::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
      if (::AddAccessAllowedAceEx(open, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
                                  FILE_ALL_ACCESS, everyone))
        Set(open);
      ::FreeSid(everyone);
    }
  }
  CLockedFolder(const CLockedFolder&) = delete;
  CLockedFolder& operator=(const CLockedFolder&) = delete;

  bool IsLocked() const { return m_locked; }

 private:
  bool Set(ACL* acl) {
    SECURITY_DESCRIPTOR sd;
    return ::InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
           ::SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE) &&
           ::SetFileSecurityA(m_path, DACL_SECURITY_INFORMATION, &sd);
  }

  CString m_path;
  bool m_locked = false;
};

struct Counts {
  int folders = 0;
  int noMatch = 0;
  static void Notify(CFileSearch*, int status, void* data) {
    Counts& c = *static_cast<Counts*>(data);
    if (status == NOTIFY_FOLDER) ++c.folders;
    if (status == NOTIFY_NO_MATCH) ++c.noMatch;
  }
};

// Walks base, which holds locked (with inner\deeper.txt and secret.txt) that
// cannot be listed, and open\o.txt.
void ExpectWalkPassesOverLocked(const CString& base) {
  WIN32_FIND_DATAA data;
  ASSERT_EQ(INVALID_HANDLE_VALUE, ::FindFirstFileA(base + "locked\\*.*", &data));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), ::GetLastError());
  Counts counts;
  CFileSearch search;
  search.SetNotify(&Counts::Notify, &counts);
  SearchOptions o;
  o.Folder = base;
  o.Recurse = TRUE;
  search.Run(o);
  EXPECT_EQ((Names{"locked\\", "open\\", "open\\o.txt"}), Below(search, base));
  EXPECT_EQ(3, counts.folders);  // start, locked, open: inner is never seen
  EXPECT_EQ(0, counts.noMatch);
}

// The folder itself is reported, as any folder is; nothing in it is, and
// the walk goes on with the next one.
TEST(UnreadableFolder, GivesOnlyItsFolderNotificationAndTheWalkGoesOn) {
  if (const char* outside = getenv("QM_UNREADABLE_TREE")) {
    ExpectWalkPassesOverLocked(outside);
    return;
  }
  if (OnWine())
    GTEST_SKIP() << "under Wine the folder is locked from outside: unreadable_folder.sh";
  CTestFolder dir;
  ASSERT_FALSE(dir.Path().IsEmpty());
  ASSERT_TRUE(dir.MakeFolder("locked"));
  ASSERT_TRUE(dir.MakeFolder("locked\\inner"));
  ASSERT_TRUE(dir.WriteFile("locked\\secret.txt", "x"));
  ASSERT_TRUE(dir.WriteFile("locked\\inner\\deeper.txt", "x"));
  ASSERT_TRUE(dir.MakeFolder("open"));
  ASSERT_TRUE(dir.WriteFile("open\\o.txt", "x"));
  CLockedFolder lock(dir.Path() + "locked");
  ASSERT_TRUE(lock.IsLocked());
  ExpectWalkPassesOverLocked(dir.Path());
}

}  // namespace
