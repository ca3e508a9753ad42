// A fresh machine for each installation test: drive C: on a temp folder,
// AutoCAD's support folder, the add-in's folder as current folder, an empty
// registry. On the way out every file handle, listing and key must be closed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimTempDrive.h"

class InstallFixture : public ::testing::Test, protected CSimTempDrive {
 protected:
  InstallFixture() : CSimTempDrive("qm-install") {}
  void SetUp() override {
    ASSERT_FALSE(Root().empty());
    MakeFolder("AutoCAD/support");
    MakeFolder("addin");
    ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin"));
  }
  void TearDown() override {
    EXPECT_EQ(0, SimOpenHandleCount());
    EXPECT_EQ(0, SimOpenRegistryKeys());
  }
};

// Stands in for the warning box: records each text, answers as told.
struct WarnLog {
  std::vector<std::string> texts;
  int answer = 1;  // IDOK
  static int Record(LPCTSTR text, void* user) {
    WarnLog* log = static_cast<WarnLog*>(user);
    log->texts.push_back(text);
    return log->answer;
  }
};

inline const char* ReleaseKey() { return "Software\\Autodesk\\AutoCAD\\R16.0"; }
