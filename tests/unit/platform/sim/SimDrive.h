// A fresh stand-in with drive C: mapped to a new temporary folder, for the
// stand-in's own tests; removed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "SimTempDrive.h"
#include "platform/win32.h"

class SimDriveTest : public ::testing::Test, protected CSimTempDrive {
 protected:
  SimDriveTest() : CSimTempDrive("qmsim"), root(Root()) {}
  void SetUp() override { ASSERT_FALSE(root.empty()); }

  // Paths below the mapped root, with "/" between names.
  void Write(const std::string& rel, const std::string& bytes) { PutFile(rel, bytes); }
  std::string Read(const std::string& rel) { return GetFile(rel); }
  void Mkdir(const std::string& rel) { MakeFolder(rel); }

  const std::string root;
};
