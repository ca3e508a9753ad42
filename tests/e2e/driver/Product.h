// The product process under test: started with a chosen current folder,
// watched, and ended by force when a step runs out of time.
#pragma once
#include <windows.h>
#include <string>

class Product {
 public:
  Product() = default;
  Product(const Product&) = delete;
  Product& operator=(const Product&) = delete;
  ~Product();

  bool Start(const std::string& exe, const std::string& currentFolder);
  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }
  HANDLE MainThread() const { return info_.hThread; }
  bool Running() const;
  // Waits for the process to end; false when it is still running after ms.
  bool WaitExit(DWORD ms, DWORD* exitCode);
  void Terminate();
  // User and kernel CPU time so far, in 100 ns units.
  ULONGLONG CpuTime() const;
  // For a step that finds the product gone: its exit code and how long
  // after its start it ended, as "exit code 2, 0.41 s after its start".
  std::string EndNote() const;

 private:
  PROCESS_INFORMATION info_{};
  DWORD startTick_ = 0;
};
