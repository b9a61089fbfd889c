/*
 * Builds a one-page presentation in memory and saves it as start.gvp below the user's local data
 * folder. MakeStartPresentation paints the pictures, fills one Record per element, packs the
 * elements into a counted list for the page and hands page and root to BuildPresentation. Failures
 * travel as empty values: a picture that cannot be encoded is an empty vector, a Record with a
 * failed step yields null, and WriteStartPresentation turns either into an empty path. The maker's
 * address is read again for each build, and a configured one must pass a check before it goes into
 * script and rich text.
 */
#include "programs/glimview/StartPresentation.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/registry/Profile.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PresentationWriter.h"

namespace {

// Where the link and the globe lead unless the user's glimview.ini
// ([Start] MakerAddress) names another page.
constexpr const char* kDefaultMakerAddress = "https://lumira.example/";
constexpr size_t kMaxAddressLength = 2048;

// 16.16 fractions of the 640 × 480 page.
LONG X(int pixels) { return static_cast<LONG>((int64_t{pixels} << 16) / 640); }
// The division drops the remainder, and the two axes have different scales: 48 pixels are 4915
// across but 6553 down, so a square on the page has unequal fractions.
LONG Y(int pixels) { return static_cast<LONG>((int64_t{pixels} << 16) / 480); }

// A value with its u32 byte count, text with its zero.
std::vector<BYTE> Counted(const void* bytes, size_t size) {
  std::vector<BYTE> value(4 + size);
  const DWORD count = static_cast<DWORD>(size);
  std::memcpy(value.data(), &count, 4);
  if (size > 0) std::memcpy(value.data() + 4, bytes, size);
  return value;
}
// The count includes the closing zero: "Exit" becomes a count of 5 followed by five bytes.
std::vector<BYTE> Text(const std::string& text) { return Counted(text.c_str(), text.size() + 1); }

// Owns one element record and collects its attributes through chained calls. The first failed step
// clears ok_, later setters then do nothing, and get() answers null, so a chain needs a single
// check at its end. Copying is deleted because two owners would free the same block.
class Record {
 public:
  explicit Record(DWORD tag) { NewElement(tag, &record_); }
  ~Record() { BlockFree(record_); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  Record& Int(int index, LONG value) {
    ok_ = ok_ && SetAttr(&record_, index, AttrValue::Int(value)) == S_OK;
    return *this;
  }
  Record& Bytes(int index, const std::vector<BYTE>& counted) {
    ok_ = ok_ && SetAttr(&record_, index, AttrValue::Counted(counted.data())) == S_OK;
    return *this;
  }
  Record& Name(const std::string& name) { return Bytes(6, Text(name)); }
  // A field of the attribute record `index` of `kind`.
  Record& Field(int index, DWORD kind, int field, AttrValue value) {
    BYTE* fields = NewAttrRecord();
    // The attribute's present fields are copied, count included, before one is changed, so a
    // second Field call on the same index adds to the first instead of replacing it. The copy is
    // needed because `old` points into record_, which SetAttr is about to change.
    if (const BYTE* old = GetAttr(record_, index)) {
      DWORD count = 0;
      std::memcpy(&count, old, 4);
      BlockFree(fields);
      fields = BlockAlloc(count + 4);
      if (fields != nullptr) std::memcpy(fields, old, count + 4);
    }
    ok_ = ok_ && fields != nullptr && SetRecordAttr(&fields, field, value, kind) == S_OK &&
          SetAttr(&record_, index, AttrValue::Counted(fields)) == S_OK;
    // The working copy belongs to this method and is released whether or not the attribute could
    // be stored.
    BlockFree(fields);
    return *this;
  }
  // Position goes to attributes 0 and 1 and size to 9 and 10, all as fractions of the page.
  Record& Box(int left, int top, int width, int height) {
    return Int(0, X(left)).Int(1, Y(top)).Int(9, X(width)).Int(10, Y(height));
  }
  const BYTE* get() const { return ok_ ? record_ : nullptr; }
  // Reads the record even after a failed step, so callers test get() first.
  DWORD length() const { return RecordLength(record_); }

 private:
  BYTE* record_ = nullptr;
  bool ok_ = true;
};

// A picture drawn by a function of (x, y) → 0xRRGGBB, as a JPEG Blob.
template <typename Paint>
std::vector<BYTE> Picture(int width, int height, Paint paint) {
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, a width
  // of 48 needs exactly 144.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const DWORD c = paint(x, y);
      uint8_t* p = &bits[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3];
      // The bytes are stored blue, green, red, the reverse of how 0xRRGGBB reads.
      p[0] = static_cast<uint8_t>(c);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c >> 16);
    }
  }
  std::vector<uint8_t> jpeg;
  if (!lumira::imaging::EncodeJpegMemory(bits.data(), width, height, false, 90, jpeg)) return {};
  return Counted(jpeg.data(), jpeg.size());
}

// Blends channel by channel, with t = 0 giving a and t = 1 giving b. t must stay within 0 and 1,
// otherwise a channel could leave 0 to 255 and spill into its neighbour.
DWORD Mix(DWORD a, DWORD b, double t) {
  auto channel = [&](int shift) {
    const double v = ((a >> shift) & 255) * (1 - t) + ((b >> shift) & 255) * t;
    return static_cast<DWORD>(std::lround(v)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

constexpr DWORD kSky = 0xF4F7FC, kHorizon = 0xBFCFEA;
// The page's background colour at a height of the page.
DWORD Backdrop(int y) { return Mix(kSky, kHorizon, y / 479.0); }

// A round button of `colour` with a white mark, standing on the page at
// `top`.
template <typename Mark>
std::vector<BYTE> Button(int top, DWORD colour, Mark mark) {
  return Picture(48, 48, [&](int x, int y) -> DWORD {
    const double dx = x - 23.5, dy = y - 23.5;
    // A JPEG has no transparency, so the corners outside the circle repeat the page's background.
    // `top` must therefore equal the top at which the button is placed, or the corners show as a
    // square.
    if (dx * dx + dy * dy > 23.0 * 23.0) return Backdrop(top + y);
    return mark(dx, dy) ? 0xFFFFFF : colour;
  });
}

Record& PictureElement(Record& image, const std::string& name, int left, int top, int size,
                       const std::vector<BYTE>& picture) {
  // Attribute 14 is 1, the code for JPEG, which is what Picture encodes.
  return image.Name(name).Box(left, top, size, size).Int(11, 0x201).Int(14, 1).Bytes(22, picture);
}

Record& TextElement(Record& text, const std::string& name, int left, int top, int width, int height,
                    const std::string& content) {
  // The temporary Text vectors live until the end of this whole statement, so the pointers given
  // to AttrValue::Counted stay valid while the chain runs. Splitting a value into a separate
  // statement would need a named vector.
  return text.Name(name)
      .Box(left, top, width, height)
      .Field(12, kKindFont, 0, AttrValue::Int(10))
      .Field(12, kKindFont, 1, AttrValue::Counted(Text("Arial").data()))
      .Field(22, kKindLanguageText, 0, AttrValue::Counted(Text(content).data()));
}

bool IsUsableMakerAddress(const std::string& address) {
  // A scheme is the same word in any case ("HTTPS://"), and names a page
  // only with something after it.
  const auto page = [&](std::string_view scheme) {
    return address.size() > scheme.size() && ascii::StartsWithNoCase(address, scheme);
  };
  if (address.size() > kMaxAddressLength || (!page("http://") && !page("https://"))) return false;
  // The address is written into a script's string and into rich text, where
  // a quote, a backslash or a brace would change what they say.
  for (unsigned char c : address)
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == '{' || c == '}') return false;
  return true;
}

}  // namespace

std::string MakerAddress() {
  const std::string config = platform::SpecialLinuxFolder(CSIDL_APPDATA);
  if (config.empty()) return kDefaultMakerAddress;
  const std::string file = platform::ToDrivePath(config + "/lumira/glimview.ini");
  // The buffer is two larger than the limit: an over-long entry is cut to 2049 characters, still
  // above 2048, and so is refused instead of being used in shortened form.
  std::string value(kMaxAddressLength + 2, '\0');
  const DWORD got = GetPrivateProfileString("Start", "MakerAddress", "", value.data(),
                                            static_cast<DWORD>(value.size()), file.c_str());
  value.resize(got);
  return IsUsableMakerAddress(value) ? value : kDefaultMakerAddress;
}

std::vector<BYTE> MakeStartPresentation() {
  const std::string makerAddress = MakerAddress();
  // The picture has a quarter of the page's height, so row y takes the colour of page row 4y: row
  // 119 shows that of 476.
  const std::vector<BYTE> background = Picture(160, 120, [](int, int y) { return Backdrop(y * 4); });
  const std::vector<BYTE> load = Button(272, 0x2E8B57, [](double dx, double dy) {
    // The half height shrinks towards the tip: 7.2 at dx = 0, 0.9 at dx = 10.5.
    return dx > -8 && dx < 12 && std::abs(dy) < (12 - dx) * 0.6;  // a triangle pointing right
  });
  const std::vector<BYTE> cancel = Button(352, 0xB03030, [](double dx, double dy) {
    return std::abs(dx) < 12 && std::abs(dy) < 12 && (std::abs(dx - dy) < 3.5 || std::abs(dx + dy) < 3.5);
  });
  const std::vector<BYTE> globe = Picture(48, 48, [](int x, int y) -> DWORD {
    const double dx = x - 23.5, dy = y - 23.5;
    if (dx * dx + dy * dy > 23.0 * 23.0) return Backdrop(160 + y);
    const bool land = std::sin(dx / 5.0) + std::cos(dy / 4.0) > 0.9;
    return land ? 0x3C9A48 : 0x2F6FD0;
  });
  if (background.empty() || load.empty() || cancel.empty() || globe.empty()) return {};
  const std::string executeMaker = "Execute \"" + makerAddress + "\"";

  Record backdrop(kTagIMAG), loadButton(kTagIMAG), cancelButton(kTagIMAG), globeButton(kTagIMAG);
  // The zero size from PictureElement is replaced by 0x10000, which is 1.0 in 16.16, so the
  // picture covers the whole page.
  PictureElement(backdrop, "Hintergrundbild", 0, 0, 0, background).Int(9, 0x10000).Int(10, 0x10000);
  // Attribute 7 holds the script text of an element. The tops 272, 352 and 160 match those the
  // pictures were painted for.
  PictureElement(loadButton, "Laden", 64, 272, 48, load).Bytes(7, Text("LoadDialog"));
  PictureElement(cancelButton, "Abbrechen", 64, 352, 48, cancel).Bytes(7, Text("Exit"));
  PictureElement(globeButton, "erdkugel", 64, 160, 48, globe).Bytes(7, Text(executeMaker));
  Record loadText(kTagTEXT), cancelText(kTagTEXT), webText(kTagTEXT), address(kTagTEXT);
  TextElement(loadText, "Text1", 128, 286, 440, 24, "Klicken Sie hier, um eine Präsentation zu laden...");
  TextElement(webText, "Text3", 128, 164, 440, 24, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Oder direkt ins Internet ...\\par}");
  TextElement(address, "URL", 128, 188, 440, 24,
              std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red34\\green57\\blue151;}"
                          "\\pard\\f0\\fs20\\cf1\\ul ") + makerAddress + "\\par}")
      .Bytes(7, Text(executeMaker));
  TextElement(cancelText, "Text2", 128, 366, 440, 24, "Klicken Sie hier, um den Glimview zu beenden...");

  // Four bytes are kept free for the list's byte count, which is known only after the elements
  // have been appended and does not count itself.
  std::vector<BYTE> elements(4);
  for (const Record* e : {&backdrop, &globeButton, &webText, &address, &loadButton, &loadText, &cancelButton,
                          &cancelText}) {
    if (e->get() == nullptr) return {};
    elements.insert(elements.end(), e->get(), e->get() + e->length());
  }
  const DWORD listBytes = static_cast<DWORD>(elements.size() - 4);
  std::memcpy(elements.data(), &listBytes, 4);

  Record page(kTagSIDE);
  page.Name("Welcome")
      .Bytes(12, elements)
      .Field(8, kKindLanguageText, 0,
             AttrValue::Counted(
                 Text("{\\rtf1\\ansi\\pard Klicken Sie hier, um den GLIMVIEW zu beenden...\\par}").data()));
  Record root(kTagAPPL);
  // The root takes 640 and 480 as plain pixels, the same numbers X and Y divide by. Attribute 19
  // uses Counted because its value ends in two zeros: seven letters, the written zero and the
  // literal's own make 9 bytes.
  root.Name("Glimview Startseite")
      .Int(9, 640)
      .Int(10, 480)
      .Int(11, 0)
      .Int(22, 0x30000)
      .Field(4, kKindBorder, 0, AttrValue::Int(768))
      .Field(4, kKindBorder, 1, AttrValue::Int(0x7F7F7F))
      .Field(4, kKindBorder, 2, AttrValue::Int(0xFFFFFF))
      .Field(4, kKindBorder, 3, AttrValue::Int(204))
      .Field(3, kKindEventScripts, 0, AttrValue::Counted(Text("this.style = 64").data()))
      .Bytes(19, Counted("deutsch\0", 9));
  if (page.get() == nullptr || root.get() == nullptr) return {};
  BYTE* made = nullptr;
  if (BuildPresentation(root.get(), {page.get()}, &made) != S_OK || made == nullptr) return {};
  // The result is copied into a vector so that the block can be freed here and callers have
  // nothing to release.
  std::vector<BYTE> bytes(made, made + RecordLength(made));
  BlockFree(made);
  return bytes;
}

std::string WriteStartPresentation() {
  const std::vector<BYTE> bytes = MakeStartPresentation();
  char data[MAX_PATH] = {};
  if (bytes.empty() || !SHGetSpecialFolderPath(nullptr, data, CSIDL_LOCAL_APPDATA, TRUE)) return {};
  std::string folder = data;
  for (const char* part : {"\\lumira", "\\glimview"}) {
    folder += part;
    // Parents come first, since CreateDirectory makes one level at a time. Its result is ignored
    // because it also reports failure for a folder that already exists.
    CreateDirectory(folder.c_str(), nullptr);
  }
  const std::string drivePath = folder + "\\start.gvp";
  std::string linuxPath;
  // The file is written through its Linux path, while the caller gets the drive path.
  if (!platform::ToLinuxPath(drivePath, linuxPath) ||
      !lumira::imaging::codec::WriteWholeFile(linuxPath.c_str(), bytes.data(), bytes.size())) {
    return {};
  }
  return drivePath;
}
