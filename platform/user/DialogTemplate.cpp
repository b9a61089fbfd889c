#include "platform/user/DialogTemplate.h"

#include <cstring>
#include <utility>

#include "platform/base/Utf8.h"

namespace lumira::user {

namespace {

class Reader {
 public:
  Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  template <typename T>
  T Read() {
    T value{};
    if (pos_ + sizeof(T) > size_) {
      ok_ = false;
      return value;
    }
    std::memcpy(&value, data_ + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }
  std::string String() {
    std::u16string text;
    for (;;) {
      const WORD c = Read<WORD>();
      if (!ok_ || c == 0) break;
      text.push_back(static_cast<char16_t>(c));
    }
    return utf8::FromUtf16(text.data(), text.size());
  }
  // A name or, after 0xFFFF, an ordinal; `predefined` maps class ordinals.
  std::string NameOrOrdinal(bool predefined) {
    const size_t start = pos_;
    const WORD first = Read<WORD>();
    if (!ok_ || first == 0) return {};
    if (first == 0xFFFF) {
      const WORD ordinal = Read<WORD>();
      if (predefined) {
        static const char* const names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
        if (ordinal >= 0x80 && ordinal <= 0x85) return names[ordinal - 0x80];
      }
      return "#" + std::to_string(ordinal);
    }
    pos_ = start;
    return String();
  }
  void Align() { pos_ = (pos_ + 3) & ~size_t{3}; }
  std::vector<BYTE> Bytes(size_t count) {
    if (pos_ + count > size_) {
      ok_ = false;
      return {};
    }
    std::vector<BYTE> out(data_ + pos_, data_ + pos_ + count);
    pos_ += count;
    return out;
  }

 private:
  const BYTE* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

class Writer {
 public:
  template <typename T>
  void Write(T value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
  }
  void String(const std::string& text) {
    for (char16_t c : utf8::ToUtf16(text.c_str())) Write<WORD>(c);
    Write<WORD>(0);
  }
  void NameOrOrdinal(const std::string& text, bool predefined) {
    if (predefined) {
      static const char* const names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
      for (WORD i = 0; i < 6; ++i)
        if (text == names[i]) {
          Write<WORD>(0xFFFF);
          Write<WORD>(static_cast<WORD>(0x80 + i));
          return;
        }
    }
    if (text.size() > 1 && text[0] == '#') {
      Write<WORD>(0xFFFF);
      Write<WORD>(static_cast<WORD>(std::stoul(text.substr(1))));
      return;
    }
    if (text.empty()) {
      Write<WORD>(0);
      return;
    }
    String(text);
  }
  void Align() {
    while (out.size() % 4) out.push_back(0);
  }
  std::vector<BYTE> out;
};

}  // namespace

std::optional<DialogDescription> DialogDescription::Parse(const void* data, size_t size) {
  if (!data) return std::nullopt;
  Reader r(static_cast<const BYTE*>(data), size);
  DialogDescription d;
  const WORD version = r.Read<WORD>();
  const WORD signature = r.Read<WORD>();
  const bool extended = version == 1 && signature == 0xFFFF;
  WORD count = 0;
  if (extended) {
    d.helpId = r.Read<DWORD>();
    d.exStyle = r.Read<DWORD>();
    d.style = r.Read<DWORD>();
  } else {
    d.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
    d.exStyle = r.Read<DWORD>();
  }
  count = r.Read<WORD>();
  d.x = r.Read<short>(), d.y = r.Read<short>(), d.cx = r.Read<short>(), d.cy = r.Read<short>();
  d.menu = r.NameOrOrdinal(false);
  d.className = r.NameOrOrdinal(false);
  d.title = r.String();
  if (d.style & DS_SETFONT) {
    d.pointSize = r.Read<WORD>();
    if (extended) {
      d.weight = r.Read<WORD>();
      d.italic = r.Read<BYTE>();
      d.charSet = r.Read<BYTE>();
    }
    d.face = r.String();
  }
  if (!r.ok()) return std::nullopt;
  for (WORD i = 0; i < count; ++i) {
    r.Align();
    DialogItemDescription item;
    if (extended) {
      r.Read<DWORD>();  // help id
      item.exStyle = r.Read<DWORD>();
      item.style = r.Read<DWORD>();
    } else {
      item.style = r.Read<DWORD>();
      item.exStyle = r.Read<DWORD>();
    }
    item.x = r.Read<short>(), item.y = r.Read<short>(), item.cx = r.Read<short>(), item.cy = r.Read<short>();
    item.id = extended ? r.Read<DWORD>() : r.Read<WORD>();
    item.className = r.NameOrOrdinal(true);
    item.title = r.NameOrOrdinal(false);
    const WORD extra = r.Read<WORD>();
    item.creationData = r.Bytes(extra);
    if (!r.ok()) return std::nullopt;
    d.items.push_back(std::move(item));
  }
  return d;
}

std::vector<BYTE> DialogDescription::Build() const {
  Writer w;
  w.Write<WORD>(1);
  w.Write<WORD>(0xFFFF);
  w.Write<DWORD>(helpId);
  w.Write<DWORD>(exStyle);
  w.Write<DWORD>(style | (face.empty() ? 0 : DS_SETFONT));
  w.Write<WORD>(static_cast<WORD>(items.size()));
  w.Write<short>(x), w.Write<short>(y), w.Write<short>(cx), w.Write<short>(cy);
  w.NameOrOrdinal(menu, false);
  w.NameOrOrdinal(className, false);
  w.String(title);
  if (!face.empty() || (style & DS_SETFONT)) {
    w.Write<WORD>(pointSize);
    w.Write<WORD>(weight);
    w.Write<BYTE>(italic);
    w.Write<BYTE>(charSet);
    w.String(face);
  }
  for (const DialogItemDescription& item : items) {
    w.Align();
    w.Write<DWORD>(0);
    w.Write<DWORD>(item.exStyle);
    w.Write<DWORD>(item.style);
    w.Write<short>(item.x), w.Write<short>(item.y), w.Write<short>(item.cx), w.Write<short>(item.cy);
    w.Write<DWORD>(item.id);
    w.NameOrOrdinal(item.className, true);
    w.NameOrOrdinal(item.title, false);
    w.Write<WORD>(static_cast<WORD>(item.creationData.size()));
    w.out.insert(w.out.end(), item.creationData.begin(), item.creationData.end());
  }
  return w.out;
}

void DialogDescription::AddItem(const char* itemClass, int id, DWORD itemStyle, short left, short top, short width,
                                short height, const char* text) {
  DialogItemDescription item;
  item.className = itemClass;
  item.id = static_cast<DWORD>(id);
  item.style = WS_CHILD | WS_VISIBLE | itemStyle;
  item.x = left, item.y = top, item.cx = width, item.cy = height;
  item.title = text ? text : "";
  items.push_back(std::move(item));
}

}  // namespace lumira::user
