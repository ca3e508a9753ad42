// Registry part of the stand-in's control API.
#pragma once

#include <string>

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Registry.h"

// Stores a value with its exact bytes, creating the key and its parents.
// keyPath is below root ("Software\\Autodesk"); name null or "" is the
// default value.
void SimRegSetValue(HKEY root, const char* keyPath, const char* name, DWORD type, const void* data,
                    DWORD size);
// A REG_SZ with its terminating NUL.
void SimRegSetString(HKEY root, const char* keyPath, const char* name, const char* text);
// Creates the key (and its parents) without values.
void SimRegCreateKey(HKEY root, const char* keyPath);
// The stored type and bytes; false when the key or value is missing.
bool SimRegGetValue(HKEY root, const char* keyPath, const char* name, DWORD* type,
                    std::string* bytes);
bool SimRegKeyExists(HKEY root, const char* keyPath);
// For an existing key: opening it asking for any of these rights is
// refused, and a handle opened with RegOpenKeyA lacks them ("may not set
// values" = KEY_SET_VALUE).
void SimRegDenyAccess(HKEY root, const char* keyPath, REGSAM denied);
// Removes the key and everything below it; handles still open on it then
// fail with ERROR_KEY_DELETED.
void SimRegDeleteKey(HKEY root, const char* keyPath);

int SimOpenRegistryKeys();
