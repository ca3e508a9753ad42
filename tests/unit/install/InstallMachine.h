// The machine an installation test runs on, the same source in both builds:
// a fresh folder (CTestFolder) holding AutoCAD\support and addin, the
// add-in's folder as the current folder, and HKEY_LOCAL_MACHINE of the
// test's own (CTestMachineRegistry), seeded with the testreg:: helpers.
// Natively, on the way out every file handle, listing and key must be closed.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MachineRegistry.h"
#include "TestDrive.h"
#include "TestRegistry.h"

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

class InstallMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().IsEmpty());
    ASSERT_TRUE(machine.IsReady());
    ASSERT_TRUE(dir.MakeFolder("AutoCAD"));
    ASSERT_TRUE(dir.MakeFolder("AutoCAD\\support"));
    ASSERT_TRUE(dir.MakeFolder("addin"));
    current.emplace(dir.Path() + "addin");
    ASSERT_TRUE(current->IsSet());
  }
  void TearDown() override {
#ifndef _WIN32
    EXPECT_EQ(0, SimOpenHandleCount());
    EXPECT_EQ(0, SimOpenRegistryKeys());
#endif
  }

  // rel's Windows path, below the test's folder.
  std::string Path(const std::string& rel) const { return std::string(dir.Path()) + rel; }
  // No AutoCAD in the registry, as on a fresh machine.
  static void ClearRegistry() { testreg::DeleteTree(HKEY_LOCAL_MACHINE, "Software\\Autodesk"); }

  CTestFolder dir;
  CTestMachineRegistry machine;
  std::optional<CTestCurrentDirectory> current;
};
