/*
 * Keeps open files and folder listings in two maps keyed by handle value. Both draw their values
 * from one counter, so a handle names at most one object of either kind. The Add functions take
 * ownership, the Find functions lend a pointer, and the Take functions give ownership back and
 * forget the handle. A file that is taken comes with its descriptor still open, and closing it is
 * then up to the taker.
 */
#include "platform/sim/HandleTable.h"

#include <unistd.h>

namespace sim {
namespace {

struct Table {
  std::map<uintptr_t, std::unique_ptr<OpenFile>> files;
  std::map<uintptr_t, std::unique_ptr<Listing>> listings;
  // NewValue adds before it returns, so the first handle is 0x1004. ResetHandles leaves the
  // counter alone, which keeps old handles invalid.
  uintptr_t next = 0x1000;
};

Table& Handles() {
  static Table table;
  return table;
}

HANDLE NewValue() {
  Table& t = Handles();
  t.next += 4;  // multiples of four, as Windows hands them out
  return reinterpret_cast<HANDLE>(t.next);
}

uintptr_t Key(HANDLE h) { return reinterpret_cast<uintptr_t>(h); }

}  // namespace

HANDLE AddFile(std::unique_ptr<OpenFile> file) {
  HANDLE h = NewValue();
  Handles().files[Key(h)] = std::move(file);
  return h;
}

HANDLE AddListing(std::unique_ptr<Listing> listing) {
  HANDLE h = NewValue();
  Handles().listings[Key(h)] = std::move(listing);
  return h;
}

OpenFile* FindFileHandle(HANDLE h) {
  auto it = Handles().files.find(Key(h));
  return it == Handles().files.end() ? nullptr : it->second.get();
}

Listing* FindListing(HANDLE h) {
  auto it = Handles().listings.find(Key(h));
  return it == Handles().listings.end() ? nullptr : it->second.get();
}

std::unique_ptr<OpenFile> TakeFile(HANDLE h) {
  auto it = Handles().files.find(Key(h));
  if (it == Handles().files.end()) return nullptr;
  std::unique_ptr<OpenFile> f = std::move(it->second);
  Handles().files.erase(it);
  return f;
}

std::unique_ptr<Listing> TakeListing(HANDLE h) {
  auto it = Handles().listings.find(Key(h));
  if (it == Handles().listings.end()) return nullptr;
  std::unique_ptr<Listing> l = std::move(it->second);
  Handles().listings.erase(it);
  return l;
}

// The pointers are borrowed from the table and hold only until the file is taken or the table is
// reset.
std::vector<const OpenFile*> OpenFilesOn(dev_t dev, ino_t ino) {
  std::vector<const OpenFile*> result;
  for (const auto& entry : Handles().files)
    if (entry.second->dev == dev && entry.second->ino == ino) result.push_back(entry.second.get());
  return result;
}

int FileHandleCount() { return static_cast<int>(Handles().files.size()); }
int ListingCount() { return static_cast<int>(Handles().listings.size()); }

void ResetHandles() {
  Table& t = Handles();
  // OpenFile has no destructor that closes fd, so clearing the map alone would leak the
  // descriptors. A negative fd has nothing to close.
  for (auto& entry : t.files)
    if (entry.second->fd >= 0) close(entry.second->fd);
  t.files.clear();
  t.listings.clear();
}

}  // namespace sim
