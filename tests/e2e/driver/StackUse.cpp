// Fresh stack pages are zero and nothing zeroes them again, so the lowest
// byte that is not zero marks the deepest the thread has ever reached.
// The stack is found from the thread's stack pointer: the reservation that
// holds it.
#include "StackUse.h"

#include <vector>

namespace {

bool Readable(const MEMORY_BASIC_INFORMATION& region) {
  if (region.State != MEM_COMMIT) return false;
  const DWORD protect = region.Protect & 0xFF;
  return !(region.Protect & PAGE_GUARD) && protect != PAGE_NOACCESS;
}

}  // namespace

bool ReadStackUse(HANDLE process, HANDLE thread, StackUse* use, std::string* why) {
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  if (SuspendThread(thread) == DWORD(-1)) {
    *why = "cannot suspend the main thread";
    return false;
  }
  const BOOL got = GetThreadContext(thread, &context);
  ResumeThread(thread);
  if (!got) {
    *why = "cannot read the main thread's stack pointer";
    return false;
  }
  MEMORY_BASIC_INFORMATION region;
  const auto* sp = reinterpret_cast<const BYTE*>(static_cast<ULONG_PTR>(context.Esp));
  if (!VirtualQueryEx(process, sp, &region, sizeof region)) {
    *why = "no memory at the stack pointer";
    return false;
  }
  const auto* base = static_cast<const BYTE*>(region.AllocationBase);
  // The regions of the one reservation, from its base up: guard and
  // uncommitted pages below, the used part at the top.
  std::vector<MEMORY_BASIC_INFORMATION> regions;
  for (const BYTE* at = base;;) {
    MEMORY_BASIC_INFORMATION next;
    if (!VirtualQueryEx(process, at, &next, sizeof next) || next.AllocationBase != base) break;
    regions.push_back(next);
    at = static_cast<const BYTE*>(next.BaseAddress) + next.RegionSize;
  }
  if (regions.empty()) {
    *why = "the stack's reservation cannot be walked";
    return false;
  }
  const MEMORY_BASIC_INFORMATION& last = regions.back();
  const BYTE* top = static_cast<const BYTE*>(last.BaseAddress) + last.RegionSize;
  std::vector<BYTE> page(4096);
  for (const MEMORY_BASIC_INFORMATION& r : regions) {
    if (!Readable(r)) continue;
    const BYTE* begin = static_cast<const BYTE*>(r.BaseAddress);
    for (const BYTE* at = begin; at < begin + r.RegionSize; at += page.size()) {
      SIZE_T read = 0;
      if (!ReadProcessMemory(process, at, page.data(), page.size(), &read)) continue;
      for (SIZE_T i = 0; i < read; ++i)
        if (page[i]) {
          use->used = SIZE_T(top - (at + i));
          use->reserved = SIZE_T(top - base);
          return true;
        }
    }
  }
  *why = "the stack holds no written byte";
  return false;
}
