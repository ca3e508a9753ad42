// A fresh machine for each installation test: drive C: on a temp folder,
// AutoCAD's support folder, the add-in's folder as current folder, an empty
// registry. On the way out every file handle, listing and key must be closed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sim/Control.h"

class InstallFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SimReset();
    char tmpl[] = "/tmp/qm-install-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    m_root = tmpl;
    SimMapDriveC(m_root.c_str());
    MakeFolder("AutoCAD/support");
    MakeFolder("addin");
    ASSERT_TRUE(SimSetCurrentDirectory("C:\\addin"));
  }
  void TearDown() override {
    EXPECT_EQ(0, SimOpenHandleCount());
    EXPECT_EQ(0, SimOpenRegistryKeys());
    SimReset();
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  std::string Posix(const std::string& rel) const { return m_root + "/" + rel; }
  void MakeFolder(const std::string& rel) { std::filesystem::create_directories(Posix(rel)); }
  void WriteFile(const std::string& rel, const std::string& bytes) {
    std::ofstream(Posix(rel), std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& rel) const {
    std::ifstream in(Posix(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(Posix(rel)); }

  std::string m_root;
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
