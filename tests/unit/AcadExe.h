// An AutoCAD program file for the tests: a small PE image whose only
// content is a version resource (RT_VERSION, name 1, English) with the
// given fixed file version. Windows' and Wine's version.dll read it as they
// read AutoCAD's own; so does the stand-in. 16.0 is AutoCAD 2004, 16.1
// 2005, 16.2 2006, 17.0 2007, 17.1 2008. An ExeShape damages the resource.
#pragma once

#include <cstdint>
#include <string>

namespace testacad {

namespace detail {

inline void Put16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, size_t at, uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}

}  // namespace detail

// How a test's program file departs from a well-formed one.
struct ExeShape {
  uint32_t signature = 0xFEEF04BD;  // the fixed file info's; VS_FFI_SIGNATURE is whole
  uint16_t valueLength = 52;        // the root's: 0 says it holds no fixed file info
  uint32_t claimedPast = 0;         // bytes past the block that its resource entry claims too
};

inline std::string ExeImage(uint16_t major, uint16_t minor, const ExeShape& shape = ExeShape()) {
  using detail::Put16;
  using detail::Put32;
  const size_t block = 0x58, blockLength = 40 + 52;
  const uint32_t resource = static_cast<uint32_t>(block + blockLength + shape.claimedPast);
  const size_t kHeaders = 0x200, kRsrcRva = 0x1000;
  const uint32_t kRsrcSize = (resource + 0x1FF) & ~0x1FFu;
  const uint32_t imageSize = 0x1000 + ((resource + 0xFFF) & ~0xFFFu);
  std::string s(kHeaders + kRsrcSize, '\0');
  // DOS header, then the PE signature at 0x40.
  s[0] = 'M';
  s[1] = 'Z';
  Put32(s, 0x3C, 0x40);
  s.replace(0x40, 4, std::string("PE\0\0", 4));
  const size_t file = 0x44, optional = file + 20, sections = optional + 224;
  Put16(s, file + 0, 0x14C);    // i386
  Put16(s, file + 2, 1);        // one section
  Put16(s, file + 16, 224);     // optional header size
  Put16(s, file + 18, 0x0102);  // executable, 32-bit
  Put16(s, optional + 0, 0x10B);
  Put32(s, optional + 16, kRsrcRva);  // entry point: never run
  Put32(s, optional + 28, 0x400000);  // image base
  Put32(s, optional + 32, 0x1000);    // section alignment
  Put32(s, optional + 36, 0x200);     // file alignment
  Put16(s, optional + 40, 4);         // OS version 4.0
  Put16(s, optional + 48, 4);         // subsystem version 4.0
  Put32(s, optional + 56, imageSize);
  Put32(s, optional + 60, kHeaders);  // headers size
  Put16(s, optional + 68, 2);         // GUI
  Put32(s, optional + 72, 0x100000);  // stack reserve
  Put32(s, optional + 76, 0x1000);    // stack commit
  Put32(s, optional + 80, 0x100000);  // heap reserve
  Put32(s, optional + 84, 0x1000);    // heap commit
  Put32(s, optional + 92, 16);        // data directories
  Put32(s, optional + 96 + 16, kRsrcRva);
  Put32(s, optional + 96 + 20, 0xB4);  // resource directory size
  s.replace(sections, 5, ".rsrc");
  Put32(s, sections + 8, resource);     // virtual size
  Put32(s, sections + 12, kRsrcRva);    // virtual address
  Put32(s, sections + 16, kRsrcSize);   // raw size
  Put32(s, sections + 20, kHeaders);    // raw offset
  Put32(s, sections + 36, 0x40000040);  // initialised data, readable

  // The resource tree: type 16, name 1, language 0x409, one data entry.
  const size_t r = kHeaders;
  const uint32_t ids[] = {16, 1, 0x409};
  for (size_t level = 0; level < 3; ++level) {
    const size_t dir = r + 0x18 * level;
    Put16(s, dir + 14, 1);  // one entry by id
    Put32(s, dir + 16, ids[level]);
    Put32(s, dir + 20, level < 2 ? 0x80000000u | static_cast<uint32_t>(0x18 * (level + 1)) : 0x48);
  }
  Put32(s, r + 0x48, static_cast<uint32_t>(kRsrcRva + block));
  Put32(s, r + 0x4C, static_cast<uint32_t>(blockLength + shape.claimedPast));
  // VS_VERSIONINFO with its fixed file info and no children.
  const size_t v = r + block;
  Put16(s, v + 0, static_cast<uint32_t>(blockLength));
  Put16(s, v + 2, shape.valueLength);
  const char key[] = "VS_VERSION_INFO";
  for (size_t i = 0; key[i]; ++i) Put16(s, v + 6 + 2 * i, static_cast<unsigned char>(key[i]));
  const size_t fixed = v + 40;
  const uint32_t versionMs = (static_cast<uint32_t>(major) << 16) | minor;
  Put32(s, fixed + 0, shape.signature);
  Put32(s, fixed + 4, 0x00010000);
  Put32(s, fixed + 8, versionMs);    // file version
  Put32(s, fixed + 16, versionMs);   // product version
  Put32(s, fixed + 24, 0x3F);        // flags mask
  Put32(s, fixed + 32, 0x00040004);  // VOS_NT_WINDOWS32
  Put32(s, fixed + 36, 1);           // VFT_APP
  return s;
}

}  // namespace testacad
