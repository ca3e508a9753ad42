// The program's resources, read from a .res image as `windres -O res`
// writes it: a run of entries, each a header (sizes, type, name, language)
// and its data, every part DWORD-aligned. The native program links the
// image of resources/ as qm_resource_image; tests may hand in their own.
#include <cstring>
#include <map>
#include <string>

#include "platform/sim/ControlWindows.h"
#include "platform/sim/Faults.h"
#include "platform/sim/GdiObjects.h"
#include "platform/sim/Modules.h"
#include "platform/sim/ResourceData.h"
#include "platform/sim/TextConversion.h"
#include "platform/sim/WindowParts.h"

// Serves the resource, icon, bitmap and module calls from one parsed image. Lookups go through
// Lookup, which asks Entries for the list; Entries parses the image on first use and again when
// its address changes. A resource handle is an index into that list in disguise, and
// FindResourceA, LoadResource and LockResource pass it along until it becomes a pointer into the
// image itself. Nothing copies resource bytes, so the image must outlive those pointers. The
// chosen image, its entries, the shared icons and the module file name all live in R().
extern "C" const unsigned char qm_resource_image[] __attribute__((weak));
// Weak, so a program linked without the image still links; both addresses are then null, which
// Entries tests before reading either.
extern "C" const unsigned int qm_resource_image_size __attribute__((weak));

namespace {

const HMODULE kExe = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));

struct Id {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string name;  // upper case, as rc stores names
};

// One resource of the image. data points into the image and owns nothing.
struct Entry {
  Id type;
  Id name;
  WORD language = 0;
  const BYTE* data = nullptr;
  DWORD size = 0;
};

struct Resources {
  const void* override = nullptr;
  size_t overrideSize = 0;
  // Address of the image that entries came from; null means nothing has been parsed yet.
  const void* parsedFrom = nullptr;
  std::vector<Entry> entries;
  std::map<std::string, HICON> sharedIcons;
  std::string moduleFileName = "C:\\QuillmarkSetup.exe";
};

Resources& R() {
  static Resources r;
  return r;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Copied with memcpy because a direct cast would need an aligned address, which a caller's image
// need not have.
uint32_t U32(const BYTE* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t U16(const BYTE* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Reads a type or name field; false when it runs past `end`.
bool ReadId(const BYTE* base, size_t* pos, size_t end, Id* out) {
  if (*pos + 2 > end) return false;
  // 0xFFFF marks an ordinal held in the next 16 bits; anything else starts a UTF-16 name that ends
  // at a zero unit.
  if (U16(base + *pos) == 0xFFFF) {
    if (*pos + 4 > end) return false;
    out->isOrdinal = true;
    out->ordinal = U16(base + *pos + 2);
    *pos += 4;
    return true;
  }
  std::vector<uint16_t> chars;
  for (;;) {
    if (*pos + 2 > end) return false;
    const uint16_t c = U16(base + *pos);
    *pos += 2;
    if (c == 0) break;
    chars.push_back(c);
  }
  out->name = Upper(sim::Narrow(chars.data(), chars.size()));
  return true;
}

// Fills the entry list and stops at the first malformed entry, keeping those before it.
void Parse(const BYTE* image, size_t size) {
  R().entries.clear();
  size_t pos = 0;
  while (pos + 8 <= size) {
    const uint32_t dataSize = U32(image + pos);
    const uint32_t headerSize = U32(image + pos + 4);
    // The order matters: headerSize is checked against the remaining bytes first, so the
    // subtraction in the last test cannot wrap around.
    if (headerSize < 8 || headerSize > size - pos || dataSize > size - pos - headerSize) break;
    const size_t headerEnd = pos + headerSize;
    size_t p = pos + 8;
    Entry e;
    if (!ReadId(image, &p, headerEnd, &e.type) || !ReadId(image, &p, headerEnd, &e.name)) break;
    // The fixed fields start at the next multiple of 4 after the two names; the language is 6
    // bytes into them.
    p = (p + 3) & ~static_cast<size_t>(3);
    if (p + 16 <= headerEnd) e.language = U16(image + p + 6);
    e.data = image + headerEnd;
    e.size = dataSize;
    // The leading empty entry marks the file as 32-bit; it is no resource.
    if (!(e.type.isOrdinal && e.type.ordinal == 0)) R().entries.push_back(e);
    // Data is padded too: a 32-byte header at 32 with 10 data bytes ends at 74, so the next entry
    // starts at 76.
    pos = (headerEnd + dataSize + 3) & ~static_cast<size_t>(3);
  }
}

const std::vector<Entry>& Entries() {
  Resources& r = R();
  const void* image = r.override;
  size_t size = r.overrideSize;
  if (!image && qm_resource_image && &qm_resource_image_size) {
    image = qm_resource_image;
    size = qm_resource_image_size;
  }
  if (image != r.parsedFrom) {
    r.entries.clear();
    if (image) Parse(static_cast<const BYTE*>(image), size);
    r.parsedFrom = image;
  }
  return r.entries;
}

// The integer test must come first, since such a "pointer" cannot be read. "#101" and
// MAKEINTRESOURCE(101) give the same ordinal.
Id ToId(const char* s) {
  Id id;
  if (IS_INTRESOURCE(s)) {
    id.isOrdinal = true;
    id.ordinal = static_cast<WORD>(reinterpret_cast<uintptr_t>(s));
  } else if (s[0] == '#') {
    id.isOrdinal = true;
    id.ordinal = static_cast<WORD>(std::strtoul(s + 1, nullptr, 10));
  } else {
    id.name = Upper(s);
  }
  return id;
}

bool Same(const Id& a, const Id& b) {
  return a.isOrdinal == b.isOrdinal && (a.isOrdinal ? a.ordinal == b.ordinal : a.name == b.name);
}

std::string KeyOf(const Id& id) {
  return id.isOrdinal ? "#" + std::to_string(id.ordinal) : id.name;
}

// Index of the entry, or -1 with the last error telling what was missing.
int Lookup(const char* name, const char* type) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // The language plays no part: the first entry with a matching type and name wins.
  const Id n = ToId(name), t = ToId(type);
  bool typeSeen = false;
  const auto& entries = Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!Same(entries[i].type, t)) continue;
    typeSeen = true;
    if (Same(entries[i].name, n)) return static_cast<int>(i);
  }
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return -1;
}

bool OurModule(HMODULE h) { return h == nullptr || h == kExe; }

// Index 3 becomes 0x7000000C, and FromHrsrc reverses it. Starting at 0x70000000 keeps index 0 from
// looking like a null handle.
HRSRC ToHrsrc(int index) {
  return reinterpret_cast<HRSRC>(static_cast<uintptr_t>(0x70000000 + index * 4));
}

const Entry* FromHrsrc(HRSRC h) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(h);
  if (v < 0x70000000 || (v - 0x70000000) % 4) return nullptr;
  const size_t index = (v - 0x70000000) / 4;
  const auto& entries = Entries();
  return index < entries.size() ? &entries[index] : nullptr;
}

struct IconChoice {
  WORD id = 0;
  int width = 0, height = 0, bpp = 0;
};

// Picks the group's image for the wanted size: an exact size with the most
// colours, else the nearest size. cx 0 takes the first image's own size.
bool ChooseIcon(const BYTE* g, DWORD size, int cx, int cy, IconChoice* out) {
  // A group is a 6-byte header, with type 1 for icons and then the count, followed by 14 bytes per
  // image.
  if (size < 6 || U16(g + 2) != 1) return false;
  const WORD count = U16(g + 4);
  if (count == 0 || 6 + static_cast<size_t>(count) * 14 > size) return false;
  int bestScore = -1;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* e = g + 6 + i * 14;
    IconChoice c;
    // The size is stored in one byte, so 0 stands for 256.
    c.width = e[0] ? e[0] : 256;
    c.height = e[1] ? e[1] : 256;
    c.bpp = U16(e + 6);
    c.id = U16(e + 12);
    if (cx == 0 && i == 0) {
      cx = c.width;
      cy = c.height;
    }
    const int distance = std::abs(c.width - cx) + std::abs(c.height - cy);
    // One pixel of distance outweighs any usual colour depth. For 32x32, an exact image scores
    // 1000032 at 32 bits and 1000008 at 8 bits, while 48x48 at 32 bits scores 968032. On a tie the
    // earlier image stays.
    const int score = 1000000 - distance * 1000 + c.bpp;
    if (score > bestScore) {
      bestScore = score;
      *out = c;
    }
  }
  // The icon reports the size asked for, even when the chosen image has another.
  out->width = cx;
  out->height = cy;
  return true;
}

HICON LoadIconImpl(const char* name, int cx, int cy) {
  DWORD size = 0;
  const void* group = sim::FindResourceData(name, RT_GROUP_ICON, &size);
  if (!group) return nullptr;
  IconChoice c;
  if (!ChooseIcon(static_cast<const BYTE*>(group), size, cx, cy, &c)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  DWORD imageSize = 0;
  const void* image = sim::FindResourceData(MAKEINTRESOURCE(c.id), RT_ICON, &imageSize);
  if (!image) return nullptr;
  // A group may leave the depth at 0; the image's own BITMAPINFOHEADER has it at offset 14.
  if (c.bpp == 0 && imageSize >= 16) c.bpp = U16(static_cast<const BYTE*>(image) + 14);
  // Loading the same name at the same size again gives back the same handle, as in "#101/32x32".
  const std::string key =
      KeyOf(ToId(name)) + "/" + std::to_string(c.width) + "x" + std::to_string(c.height);
  auto it = R().sharedIcons.find(key);
  if (it != R().sharedIcons.end()) return it->second;
  HICON icon = sim::NewIcon(c.id, c.width, c.height, c.bpp);
  R().sharedIcons[key] = icon;
  return icon;
}

HICON SystemIcon(const char* name) {
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  if (!IS_INTRESOURCE(name) || id < 32512 || id > 32518) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The lower-case prefix cannot clash with the program's icons, whose keys start with "#" or an
  // upper-cased name.
  const std::string key = "system/" + std::to_string(id);
  auto it = R().sharedIcons.find(key);
  if (it != R().sharedIcons.end()) return it->second;
  HICON icon = sim::NewIcon(0, 32, 32, 32);
  R().sharedIcons[key] = icon;
  return icon;
}

}  // namespace

namespace sim {

// Has no fault check of its own, so a fault injected into FindResourceA does not reach icon or
// bitmap loading. *size is written only on success.
const void* FindResourceData(const char* name, const char* type, DWORD* size) {
  const int i = Lookup(name, type);
  if (i < 0) return nullptr;
  const Entry& e = Entries()[static_cast<size_t>(i)];
  if (size) *size = e.size;
  return e.data;
}

HBITMAP LoadBitmapResource(const char* name) {
  DWORD size = 0;
  const BYTE* d = static_cast<const BYTE*>(FindResourceData(name, RT_BITMAP, &size));
  if (!d) return nullptr;
  if (size >= 16 && U32(d) >= 40) {  // BITMAPINFOHEADER
    int32_t width, height;
    std::memcpy(&width, d + 4, 4);
    std::memcpy(&height, d + 8, 4);
    // A negative height marks a top-down bitmap; only its magnitude is a size. The pixels are not
    // read.
    return NewBitmap(width, height < 0 ? -height : height);
  }
  if (size >= 12 && U32(d) == 12)  // BITMAPCOREHEADER
    return NewBitmap(U16(d + 4), U16(d + 6));
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return nullptr;
}

void ResetResources() { R() = Resources{}; }

}  // namespace sim

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  // Answered before the fault check, so asking for the program's own handle cannot be made to
  // fail.
  if (!lpModuleName) return kExe;
  if (SimFaultHit("GetModuleHandleA", lpModuleName)) return nullptr;
  if (HMODULE system = sim::SystemModule(lpModuleName)) return system;
  SetLastError(126);  // ERROR_MOD_NOT_FOUND: no other module is modelled
  return nullptr;
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (SimFaultHit("GetModuleFileNameA", nullptr)) return 0;
  if (!OurModule(hModule)) {
    SetLastError(126);
    return 0;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::string& path = R().moduleFileName;
  // nSize counts the NUL. The default path has 21 characters and needs 22; with nSize 10 the
  // caller gets "C:\Quillm" and a return value of 10.
  if (path.size() + 1 > nSize) {
    // As Windows: cut to the buffer, terminated, and the buffer size returned.
    path.copy(lpFilename, nSize - 1);
    lpFilename[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  path.copy(lpFilename, path.size());
  lpFilename[path.size()] = '\0';
  return static_cast<DWORD>(path.size());
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  if (SimFaultHit("FindResourceA", nullptr)) return nullptr;
  if (!OurModule(hModule)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const int i = Lookup(lpName, lpType);
  return i < 0 ? nullptr : ToHrsrc(i);
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
  if (SimFaultHit("LoadResource", nullptr)) return nullptr;
  const Entry* e = FromHrsrc(hResInfo);
  if (!OurModule(hModule) || !e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The handle is the data pointer itself, which is why LockResource can return its argument
  // unchanged.
  return const_cast<BYTE*>(e->data);
}

LPVOID LockResource(HGLOBAL hResData) {
  if (SimFaultHit("LockResource", nullptr)) return nullptr;
  return hResData;
}

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  // An integer name is passed on as null because the fault check would otherwise receive a number
  // as a string.
  if (SimFaultHit("LoadIconA", IS_INTRESOURCE(lpIconName) ? nullptr : lpIconName)) return nullptr;
  // Must precede OurModule, which accepts null as the program; here null asks for a system icon.
  if (!hInstance) return SystemIcon(lpIconName);
  if (!OurModule(hInstance)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return LoadIconImpl(lpIconName, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
}

// Keeps the pointer without copying, so the caller must keep the bytes alive while they are in
// use. Null goes back to the linked image.
void SimSetResourceImage(const void* data, size_t size) {
  R().override = data;
  R().overrideSize = data ? size : 0;
  // Icon keys hold only name and size, so icons of the previous image would otherwise be returned
  // for the new one.
  R().sharedIcons.clear();
}

void SimSetModuleFileName(const char* path) { R().moduleFileName = path ? path : ""; }
