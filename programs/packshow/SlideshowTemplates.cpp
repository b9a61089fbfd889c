#include "programs/packshow/SlideshowTemplates.h"

#include <cstring>
#include <string>
#include <vector>

#include "programs/packshow/AuthoringRuntime.h"
#include "platform/base/LittleEndian.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PresentationWriter.h"

namespace {

const char* const kTimerScript[] = {
    "if fRun == TRUE then",
    "",
    "  dwSide = dwSide + 1",
    "",
    "  if dwSide < main.count - 1  then",
    "    switch dwEffect",
    "    case 1:",
    "      ShowNextPage",
    "    case 2:",
    "      ShowNextPage ANIM_FADE, ANIM_SPEED_FAST",
    "    case 3:",
    "      ShowNextPage rnd(12), ANIM_SPEED_FAST",
    "    endcase",
    "  else",
    "    switch dwEffect",
    "    case 1:",
    "      ShowPage \"Seite 0000\"",
    "    case 2:",
    "      ShowPage \"Seite 0000\", ANIM_FADE, ANIM_SPEED_FAST",
    "    case 3:",
    "      ShowPage \"Seite 0000\", rnd(15) + 1, ANIM_SPEED_FAST",
    "    endcase",
    "    dwSide = 0",
    "  endif",
    "",
    "  this.settimer dwTime[dwSide]",
    "endif",
};

const char* const kKeyScript[] = {
    "int dwKey",
    "",
    "dwKey = GetLastKey()",
    "",
    "if dwKey == KEY_SPACE then",
    "  fRun = 1 - fRun",
    "",
    "  this.event ON_TIMER",
    "endif",
    "",
    "if dwKey == KEY_UP then",
    "  fRun = FALSE",
    "",
    "  if dwSide > 0 then",
    "    WaitAnimation",
    "    ShowPreviousPage",
    "    dwSide = dwSide - 1",
    "  endif",
    "endif",
    "",
    "if dwKey == KEY_DOWN then",
    "  fRun = FALSE",
    "",
    "  if dwSide < main.count - 2 then",
    "    WaitAnimation",
    "    ShowNextPage",
    "    dwSide = dwSide + 1",
    "  endif",
    "endif",
};

const char* const kPrevScript[] = {"fRun = FALSE", "", "if dwSide > 0 then", "  WaitAnimation", "  ShowPreviousPage",
                                   "  dwSide = dwSide - 1", "endif"};
// The first page of the directory is the overlay page "State" with the
// controls: a new pass and a halt go back to the first picture's page.
const char* const kHaltScript[] = {"WaitAnimation", "fRun = FALSE", "ShowPage \"Seite 0000\"", "dwSide = 0",
                                   "main.event ON_TIMER"};
const char* const kBreakScript[] = {"WaitAnimation", "fRun = FALSE", "main.event ON_TIMER"};
const char* const kPlayScript[] = {"WaitAnimation", "fRun = TRUE", "", "main.event ON_TIMER"};
const char* const kNextScript[] = {"fRun = FALSE", "", "if dwSide < main.count - 2 then", "  WaitAnimation",
                                   "  ShowNextPage", "  dwSide = dwSide + 1", "endif"};

constexpr char kCloseText[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl\\red0\\green0\\blue0;}\\qc "
    "\\fi0\\li0\\ri0\\sl0 \\plain \\f0 \\fs48 \\kerning0 \\cf0 x\\plain \\f0 \\fs48 \\kerning0 \\cf0 }";

template <size_t N>
std::string Lines(const char* const (&lines)[N]) {
  std::string text;
  for (const char* line : lines) text.append(line).append("\r\n");
  return text;
}

BlockPtr Counted(const void* bytes, DWORD count) {
  BlockPtr value(BlockAlloc(4 + count));
  if (!value) return value;
  le::Store32(value.get(), count);
  std::memcpy(value.get() + 4, bytes, count);
  return value;
}

// Builds records attribute by attribute; the first failure sticks.
class Maker {
 public:
  explicit Maker(DWORD tag) { ok_ = CreateGvpObject(tag, &record_) == 0; }
  ~Maker() { BlockFree(record_); }
  Maker& Int(int index, LONG value) {
    ok_ = ok_ && InsertTagParam(&record_, index, AttrValue::Int(value)) == 0;
    return *this;
  }
  Maker& Bytes(int index, const void* bytes, DWORD count) {
    BlockPtr value = Counted(bytes, count);
    ok_ = ok_ && value && InsertTagParam(&record_, index, AttrValue::Counted(value.get())) == 0;
    return *this;
  }
  Maker& Text(int index, const std::string& text) {
    return Bytes(index, text.c_str(), static_cast<DWORD>(text.size() + 1));
  }
  // An attribute record of one kind with the given fields.
  Maker& Fields(int index, DWORD kind, const std::vector<std::pair<int, std::string>>& texts,
                const std::vector<std::pair<int, LONG>>& ints = {}) {
    BYTE* fields = CreateEmptyDesc();
    bool ok = fields != nullptr;
    for (const auto& [field, value] : ints) ok = ok && InsertDescParam(&fields, field, AttrValue::Int(value), kind) == 0;
    for (const auto& [field, text] : texts) {
      BlockPtr value(TextBlob(text.c_str()));
      ok = ok && value && InsertDescParam(&fields, field, AttrValue::Counted(value.get()), kind) == 0;
    }
    // A Record value is the body behind the attribute record's own length.
    ok_ = ok_ && ok && InsertTagParam(&record_, index, AttrValue::Counted(fields)) == 0;
    BlockFree(fields);
    return *this;
  }
  Maker& Elements(int index, const std::vector<BlockPtr>& elements) {
    std::vector<BYTE> list;
    for (const BlockPtr& element : elements) {
      if (!element) ok_ = false;
      else list.insert(list.end(), element.get(), element.get() + RecordLength(element.get()));
    }
    return Bytes(index, list.data(), static_cast<DWORD>(list.size()));
  }
  BlockPtr Take() {
    if (!ok_) return nullptr;
    BYTE* record = record_;
    record_ = nullptr;
    return BlockPtr(record);
  }

 private:
  BYTE* record_ = nullptr;
  bool ok_ = false;
};

// The control bar: a light grey rounded panel, five round orange buttons
// (previous, stop, pause, a larger play, next) and a small close button.
std::vector<BYTE> ControlBarBitmap() {
  constexpr int kWidth = 222, kHeight = 59, kStride = (kWidth * 3 + 3) & ~3;
  std::vector<BYTE> file(54 + static_cast<size_t>(kStride) * kHeight, 0);
  BYTE* at = file.data();
  at[0] = 'B', at[1] = 'M';
  le::Store32(at + 2, static_cast<DWORD>(file.size()));
  le::Store32(at + 10, 54);
  le::Store32(at + 14, 40);
  le::Store32(at + 18, kWidth);
  le::Store32(at + 22, kHeight);
  at[26] = 1, at[28] = 24;
  le::Store32(at + 34, static_cast<DWORD>(kStride * kHeight));
  const struct {
    int x, y, r;
  } buttons[] = {{20, 34, 12}, {52, 34, 12}, {84, 34, 12}, {122, 32, 19}, {162, 34, 12}, {206, 12, 8}};
  for (int y = 0; y < kHeight; ++y) {
    BYTE* row = at + 54 + static_cast<size_t>(kHeight - 1 - y) * kStride;
    for (int x = 0; x < kWidth; ++x) {
      const int cx = x < 12 ? 12 - x : (x >= kWidth - 12 ? x - (kWidth - 13) : 0);
      const int cy = y < 12 ? 12 - y : (y >= kHeight - 12 ? y - (kHeight - 13) : 0);
      BYTE blue = 0, green = 0, red = 0;
      if (cx * cx + cy * cy <= 144) blue = green = red = 0xD8;
      for (const auto& b : buttons) {
        const int dx = x - b.x, dy = y - b.y;
        if (dx * dx + dy * dy <= b.r * b.r) blue = 0x10, green = 0x8C, red = 0xF0;
      }
      row[x * 3] = blue, row[x * 3 + 1] = green, row[x * 3 + 2] = red;
    }
  }
  return file;
}

BlockPtr Button(const char* name, LONG left, LONG top, LONG width, LONG height, const std::string& script) {
  return Maker(kTagUNIV)
      .Int(0, left)
      .Int(1, top)
      .Fields(3, kKindEventScripts, {{3, script}})
      .Text(6, name)
      .Int(9, width)
      .Int(10, height)
      .Take();
}

std::vector<BlockPtr> ControlBar() {
  std::vector<BlockPtr> elements;
  elements.push_back(Maker(kTagTEXT)
                         .Int(0, 0xF841)
                         .Int(1, 0x255)
                         .Int(5, 0xFFFFFF)
                         .Text(7, "Exit")
                         .Int(9, 0x33F)
                         .Int(10, 0x453)
                         .Fields(22, kKindLanguageText, {{0, kCloseText}})
                         .Fields(23, kKindLanguageInt, {}, {{0, 0x301}})
                         .Take());
  elements.push_back(Button("prev", 0xCA81, 0x4AB, 0x7BE, 0xAA8, Lines(kPrevScript)));
  elements.push_back(Button("halt", 0xD341, 0x456, 0x77F, 0xAFE, Lines(kHaltScript)));
  elements.push_back(Button("break", 0xDC00, 0x456, 0x7BE, 0xAFE, Lines(kBreakScript)));
  elements.push_back(Button("play", 0xE482, 0x2AD, 0x9FE, 0xDFE, Lines(kPlayScript)));
  elements.push_back(Button("nexts", 0xEF02, 0x403, 0x7FF, 0xB54, Lines(kNextScript)));
  const std::vector<BYTE> bar = ControlBarBitmap();
  elements.push_back(Maker(kTagIMAG)
                         .Int(0, 0xC88E)
                         .Int(1, 0xD)
                         .Text(6, "Vistorb_Kopie")
                         .Int(9, 0x3780)
                         .Int(10, 0x13AA)
                         .Int(11, 0x401)
                         .Int(14, 2)
                         .Bytes(22, bar.data(), static_cast<DWORD>(bar.size()))
                         .Take());
  return elements;
}

}  // namespace

BYTE* LoadSlideshowTemplate(int number) {
  if (number != kProgramTemplate && number != kScreensaverTemplate) return nullptr;
  const bool program = number == kProgramTemplate;
  const DWORD layout[13] = {240, 0, 0, 0, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 200, 1, 0, 0x10000,
                            0xFFFFFFFFu};
  BYTE layoutBytes[sizeof layout];
  for (int i = 0; i < 13; ++i) le::Store32(layoutBytes + 4 * i, layout[i]);
  BlockPtr root = Maker(kTagAPPL)
                      .Fields(3, kKindEventScripts, {{11, Lines(kTimerScript)}, {12, Lines(kKeyScript)}})
                      .Int(5, 0)
                      .Text(6, "Slideshow")
                      .Int(9, 1024)
                      .Int(10, 768)
                      .Int(11, 209)
                      .Text(12, "Tavik Slideshow")
                      .Text(13, "01.07.2003")
                      .Text(19, "deutsch")
                      .Text(21, "https://lumira.invalid/")
                      .Int(22, program ? 0x1002E : 0x1002B)
                      .Bytes(23, layoutBytes, sizeof layoutBytes)
                      .Int(24, 2)
                      .Bytes(26, "State\0", 7)
                      .Take();
  Maker page(kTagSIDE);
  page.Text(6, "State").Int(14, program ? 1 : 0x1001);
  if (program) page.Elements(12, ControlBar());
  BlockPtr first = page.Take();
  if (!root || !first) return nullptr;
  BYTE* presentation = nullptr;
  if (BuildPresentation(root.get(), {first.get()}, &presentation) != S_OK) return nullptr;
  return presentation;
}
