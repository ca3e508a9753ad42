/*
 * Decodes the byte image of a compiled dialog template into a DialogTemplate and its items. Reader
 * is a forward cursor whose failure flag sticks, so ParseDialogTemplate can read a run of fields
 * and test ok() afterwards instead of after each one. The first four bytes decide between the two
 * layouts, the header gives the control count, and the controls follow. The result is built in a
 * local and moved to the caller at the end, so a failed parse leaves *out as it was.
 */
#include "platform/sim/DialogTemplate.h"

#include <cstring>

#include "platform/sim/TextConversion.h"

namespace sim {
namespace {

// Reads little-endian fields with bounds checks; the bytes need not be
// aligned in memory.
class Reader {
 public:
  Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  size_t offset() const { return pos_; }

  template <typename T>
  T Read() {
    T v{};
    // A failed read yields zero and does not move the cursor; later reads then yield zeros too.
    if (!Need(sizeof(T))) return v;
    std::memcpy(&v, data_ + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }

  void AlignTo(size_t n) {
    // Rounds up from the start of the data: with n 4, position 18 becomes 21 / 4 * 4 = 20, and 20
    // stays 20.
    const size_t aligned = (pos_ + n - 1) / n * n;
    if (aligned > size_) {
      ok_ = false;
      return;
    }
    pos_ = aligned;
  }

  std::string String() {
    std::vector<uint16_t> chars;
    for (;;) {
      const uint16_t c = Read<uint16_t>();
      if (!ok_ || c == 0) break;
      chars.push_back(c);
    }
    return Narrow(chars.data(), chars.size());
  }

  NameOrOrdinal NameOrOrd() {
    NameOrOrdinal r;
    const size_t start = pos_;
    const uint16_t first = Read<uint16_t>();
    if (!ok_ || first == 0x0000) return r;
    if (first == 0xFFFF) {
      r.isOrdinal = true;
      r.ordinal = Read<uint16_t>();
      return r;
    }
    // The word just read is the first character of a name, so step back and let String read it
    // again.
    pos_ = start;
    r.name = String();
    return r;
  }

  void Skip(size_t n) {
    if (Need(n)) pos_ += n;
  }

 private:
  bool Need(size_t n) {
    // Compared by subtraction because pos_ + n could wrap for a huge n; pos_ never passes size_,
    // so the difference cannot.
    if (!ok_ || n > size_ - pos_) {
      ok_ = false;
      return false;
    }
    return true;
  }

  const BYTE* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* out) {
  if (!data || !out) return false;
  Reader r(static_cast<const BYTE*>(data), size);
  DialogTemplate t;
  const uint16_t version = r.Read<uint16_t>();
  const uint16_t signature = r.Read<uint16_t>();
  if (!r.ok()) return false;
  t.extended = version == 1 && signature == 0xFFFF;
  if (t.extended) {
    t.helpId = r.Read<DWORD>();
    t.exStyle = r.Read<DWORD>();
    t.style = r.Read<DWORD>();
  } else {
    // Without the extended marker those four bytes are the style itself, so reading starts over
    // from the first byte.
    Reader again(static_cast<const BYTE*>(data), size);
    r = again;
    t.style = r.Read<DWORD>();
    t.exStyle = r.Read<DWORD>();
  }
  const WORD count = r.Read<WORD>();
  t.x = r.Read<short>();
  t.y = r.Read<short>();
  t.cx = r.Read<short>();
  t.cy = r.Read<short>();
  t.menu = r.NameOrOrd();
  t.windowClass = r.NameOrOrd();
  t.caption = r.String();
  if (t.style & 0x40L) {  // DS_SETFONT (DS_SHELLFONT includes it)
    t.hasFont = true;
    t.pointSize = r.Read<WORD>();
    if (t.extended) {
      t.weight = r.Read<WORD>();
      t.italic = r.Read<BYTE>() != 0;
      t.charset = r.Read<BYTE>();
    }
    t.typeface = r.String();
  }
  if (!r.ok()) return false;

  for (WORD i = 0; i < count; ++i) {
    r.AlignTo(4);
    DialogItem item;
    if (t.extended) {
      item.helpId = r.Read<DWORD>();
      item.exStyle = r.Read<DWORD>();
      item.style = r.Read<DWORD>();
    } else {
      item.style = r.Read<DWORD>();
      item.exStyle = r.Read<DWORD>();
    }
    item.x = r.Read<short>();
    item.y = r.Read<short>();
    item.cx = r.Read<short>();
    item.cy = r.Read<short>();
    if (t.extended) {
      item.id = static_cast<int>(r.Read<DWORD>());
    } else {
      const WORD id = r.Read<WORD>();
      item.id = id == 0xFFFF ? -1 : id;
    }
    item.windowClass = r.NameOrOrd();
    item.text = r.NameOrOrd();
    // With extra 6, a DIALOG template has 4 more bytes to pass over and a DIALOGEX all 6.
    const WORD extra = r.Read<WORD>();
    // Creation data would go with WM_CREATE, which the stand-in does not
    // send: it is passed over. A DIALOG template counts the size word itself.
    if (extra) r.Skip(t.extended ? extra : static_cast<size_t>(extra > 2 ? extra - 2 : 0));
    if (!r.ok()) return false;
    t.items.push_back(std::move(item));
  }
  *out = std::move(t);
  return true;
}

const char* ControlClassName(WORD ordinal) {
  switch (ordinal) {
    case 0x0080:
      return "Button";
    case 0x0081:
      return "Edit";
    case 0x0082:
      return "Static";
    case 0x0083:
      return "ListBox";
    case 0x0084:
      return "ScrollBar";
    case 0x0085:
      return "ComboBox";
  }
  return "";
}

}  // namespace sim
