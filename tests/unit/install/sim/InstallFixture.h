// A fresh machine for each installation test: drive C: on a temp folder,
// AutoCAD's support folder, the add-in's folder as current folder, an empty
// registry. On the way out every file handle, listing and key must be closed.
#pragma once

#include <gtest/gtest.h>

#include "SimTempDrive.h"
#include "tests/unit/install/InstallMachine.h"  // WarnLog, ReleaseKey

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
