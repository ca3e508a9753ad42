// A fresh stand-in with drive C: mapped to a new temporary folder, for the
// stand-in's own tests; removed again afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sim/Control.h"
#include "platform/win32.h"

class SimDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SimReset();
    char pattern[] = "/tmp/qmsim-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root = pattern;
    SimMapDriveC(root.c_str());
  }
  void TearDown() override {
    SimReset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // Paths below the mapped root, with "/" between names.
  void Write(const std::string& rel, const std::string& bytes) {
    std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(root + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Mkdir(const std::string& rel) { std::filesystem::create_directories(root + "/" + rel); }
  bool Exists(const std::string& rel) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(root + "/" + rel, ec));
  }

  std::string root;
};
