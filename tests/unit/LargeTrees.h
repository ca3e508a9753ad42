// The large trees the walk is tried on, built here for every test program
// that needs them (the search's own tests and the whole wizard's), so each
// hazard has one shape. Native only: written with POSIX calls below the
// folder drive C: is mapped to.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// One folder of `count` empty files, f00000.dat, f00001.dat and on.
inline void MakeFolderOfFiles(const std::string& posixFolder, int count) {
  std::filesystem::create_directories(posixFolder);
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "/f%05d.dat", i);
    std::ofstream(posixFolder + name);
  }
}

// `levels` folders named "d", each inside the one before, below posixTop,
// with a file `fileName` in the deepest one, or in posixTop and every one
// of them. Gives the deepest folder's POSIX path.
inline std::string MakeDeepTree(const std::string& posixTop, int levels,
                                const std::string& fileName, bool atEveryLevel) {
  std::string folder = posixTop;
  for (int level = 0; level <= levels; ++level) {
    if (atEveryLevel || level == levels) {
      std::filesystem::create_directories(folder);
      std::ofstream(folder + "/" + fileName) << "x";
    }
    if (level < levels) folder += "/d";
  }
  return folder;
}
