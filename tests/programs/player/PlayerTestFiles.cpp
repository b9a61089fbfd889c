#include "tests/programs/player/PlayerTestFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/files/PathConversion.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/PresentationWriter.h"
#include "tests/support/RunProgram.h"

namespace player_test {

bool WriteFixture(const std::string& linuxPath, const std::string& keyHex) {
  std::vector<std::string> arguments{"python3", GVP_SCRIPT, "write", linuxPath};
  if (!keyHex.empty()) arguments.insert(arguments.end(), {"--key", keyHex});
  int exitCode = -1;
  lumira::test::RunProgram(arguments, &exitCode);
  return exitCode == 0;
}

std::string ScriptListing(const std::string& linuxPath) {
  return lumira::test::RunProgram({"python3", GVP_SCRIPT, "list", linuxPath});
}

HANDLE OpenForReading(const std::string& linuxPath) {
  HANDLE file = nullptr;
  if (FileOpen(platform::ToDrivePath(linuxPath).c_str(), kFileRead, &file) != 0) return nullptr;
  return file;
}

std::vector<unsigned char> ReadBytes(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& linuxPath, const std::vector<unsigned char>& bytes) {
  std::ofstream out(linuxPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

unsigned char* Element(unsigned int tag, const std::vector<std::pair<int, long>>& ints, int blobIndex,
                       const std::string& blob, bool withZero) {
  BYTE* record = nullptr;
  NewElement(tag, &record);
  for (const auto& [index, value] : ints) SetAttr(&record, index, AttrValue::Int(static_cast<LONG>(value)));
  if (blobIndex >= 0) {
    const std::vector<BYTE> counted = Blob(blob, withZero);
    SetAttr(&record, blobIndex, AttrValue::Counted(counted.data()));
  }
  return record;
}

std::vector<unsigned char> Blob(const std::string& text, bool withZero) {
  const DWORD n = static_cast<DWORD>(text.size() + (withZero ? 1 : 0));
  std::vector<BYTE> counted(4);
  std::memcpy(counted.data(), &n, 4);
  counted.insert(counted.end(), text.begin(), text.end());
  if (withZero) counted.push_back(0);
  return counted;
}

std::vector<unsigned char> Counted(const std::vector<unsigned char*>& records) {
  std::vector<BYTE> list(4);
  for (BYTE* r : records) list.insert(list.end(), r, r + RecordLength(r));
  const DWORD n = static_cast<DWORD>(list.size() - 4);
  std::memcpy(list.data(), &n, 4);
  return list;
}

std::string WritePpm(const std::string& folder, int w, int h) {
  std::string data = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      data += static_cast<char>(x * 255 / (w - 1));
      data += static_cast<char>(y * 255 / (h - 1));
      data += static_cast<char>((x + y) * 127 / (w + h));
    }
  }
  const std::string path = folder + "/in" + std::to_string(w) + "x" + std::to_string(h) + ".ppm";
  WriteBytes(path, std::vector<unsigned char>(data.begin(), data.end()));
  return path;
}

std::vector<unsigned char> MakeJpeg(const std::string& folder, const std::string& ppm,
                                    const std::vector<std::string>& options, const std::string& name) {
  const std::string out = folder + "/" + name;
  std::vector<std::string> arguments = {"cjpeg", "-outfile", out};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(ppm);
  int exitCode = -1;
  lumira::test::RunProgram(arguments, &exitCode);
  return exitCode == 0 ? ReadBytes(out) : std::vector<unsigned char>{};
}

std::string WriteClickShow(const std::string& folder, const std::vector<std::pair<int, long>>& rootInts,
                           const std::string& name) {
  const std::vector<unsigned char> jpegBytes = MakeJpeg(folder, WritePpm(folder, 40, 10), {}, "pic.jpg");
  auto page = [&](const char* name, long colour, std::vector<BYTE*> elements) {
    BYTE* box = Element(kTagUNIV, {{0, 0}, {1, 0}, {9, 0x10000}, {10, 0x10000}, {5, colour}});
    elements.insert(elements.begin(), box);
    const std::vector<BYTE> list = Counted(elements);
    BYTE* record = Element(kTagSIDE, {}, 6, name);
    SetAttr(&record, 12, AttrValue::Counted(list.data()));
    for (BYTE* e : elements) BlockFree(e);
    return record;
  };
  BYTE* toThree = Element(kTagUNIV, {{0, 0x1000}, {1, 0x1000}, {9, 0x4000}, {10, 0x4000}, {5, 0xFFFF00}}, 7, "Three");
  BYTE* tip = NewAttrRecord();
  const std::string tipText = "Go to page three";
  std::vector<BYTE> tipBlob(4);
  const DWORD tipBytes = static_cast<DWORD>(tipText.size() + 1);
  std::memcpy(tipBlob.data(), &tipBytes, 4);
  tipBlob.insert(tipBlob.end(), tipText.begin(), tipText.end());
  tipBlob.push_back(0);
  SetRecordAttr(&tip, 0, AttrValue::Counted(tipBlob.data()), kKindLanguageText);
  SetAttr(&toThree, 8, AttrValue::Counted(tip));
  BlockFree(tip);
  const std::string picture(jpegBytes.begin(), jpegBytes.end());
  BYTE* image =
      Element(kTagIMAG, {{0, 0x8000}, {1, 0x8000}, {9, 0x4000}, {10, 0x4000}, {11, 0x400}}, 22, picture, false);
  BYTE* back = Element(kTagUNIV, {{0, 0x1000}, {1, 0x1000}, {9, 0x4000}, {10, 0x4000}, {5, 0xFF00FF}}, 7, "Back");
  BYTE* one = page("One", 0xFF0000, {toThree, image});
  BYTE* two = page("Two", 0x00FF00, {});
  BYTE* three = page("Three", 0x0000FF, {back});
  std::vector<std::pair<int, long>> ints = {{9, 200}, {10, 100}};
  ints.insert(ints.end(), rootInts.begin(), rootInts.end());
  BYTE* root = Element(kTagAPPL, ints, 6, "Show");
  BYTE* made = nullptr;
  if (BuildPresentation(root, {one, two, three}, &made) != S_OK) made = nullptr;
  const std::vector<unsigned char> bytes = made != nullptr ? std::vector<unsigned char>(made, made + RecordLength(made))
                                                           : std::vector<unsigned char>{};
  for (BYTE* b : {one, two, three, root, made}) BlockFree(b);
  const std::string path = folder + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

namespace {

// An element's scripts by event, as the presentation stores them.
BYTE* WithScripts(BYTE* element, const std::vector<std::pair<int, std::string>>& scripts) {
  BYTE* table = NewAttrRecord();
  for (const auto& [event, text] : scripts) {
    const std::vector<unsigned char> blob = player_test::Blob(text);
    SetRecordAttr(&table, event, AttrValue::Counted(blob.data()), kKindEventScripts);
  }
  SetAttr(&element, 3, AttrValue::Counted(table));
  BlockFree(table);
  return element;
}

BYTE* WithText(BYTE* element, int index, const std::string& text) {
  const std::vector<unsigned char> blob = player_test::Blob(text);
  SetAttr(&element, index, AttrValue::Counted(blob.data()));
  return element;
}

}  // namespace

std::string WriteScriptShow(const std::string& folder, const std::string& rootName) {
  auto box = [](const char* name, long x, long y, long colour) {
    return Element(kTagUNIV, {{0, x}, {1, y}, {9, 0x4000}, {10, 0x4000}, {5, colour}}, 6, name);
  };
  auto page = [](const char* name, std::vector<BYTE*> elements) {
    const std::vector<BYTE> list = Counted(elements);
    BYTE* record = Element(kTagSIDE, {}, 6, name);
    SetAttr(&record, 12, AttrValue::Counted(list.data()));
    for (BYTE* e : elements) BlockFree(e);
    return record;
  };
  BYTE* button = WithScripts(box("Button", 0, 0, 0xFF0000),
                             {{kOnLeftUp, "int clicks\nclicks = clicks + 1\nif clicks == 2 then\nShowPage \"Three\"\nendif\n"}});
  BYTE* next = WithText(box("Next", 0x8000, 0, 0x00FF00), 7, "ShowNextPage");
  BYTE* logo = box("Logo", 0x8000, 0x8000, 0x0000FF);
  BYTE* back = WithText(box("Back", 0, 0, 0xFFFF00), 7, "ShowFormerPage");
  BYTE* one = page("One", {button, next, logo});
  BYTE* two = page("Two", {back});
  BYTE* bye = WithScripts(Element(kTagUNIV, {{0, 0}, {1, 0}, {9, 0x10000}, {10, 0x10000}, {5, 0xFF00FF}}, 6, "Bye"),
                          {{kOnLeftUp, "int leave\nleave = 1\nif leave == 1 then\nExit\nendif\n"}});
  BYTE* three = page("Three", {bye});
  BYTE* root = Element(kTagAPPL, {}, 6, rootName);
  BYTE* made = nullptr;
  if (BuildPresentation(root, {one, two, three}, &made) != S_OK) made = nullptr;
  std::vector<unsigned char> bytes;
  if (made != nullptr) bytes.assign(made, made + RecordLength(made));
  for (BYTE* b : {one, two, three, root, made}) BlockFree(b);
  const std::string path = folder + "/show.gvp";
  player_test::WriteBytes(path, bytes);
  return path;
}

std::string WriteHostileShow(const std::string& folder, const std::string& script) {
  BYTE* trap = WithScripts(Element(kTagUNIV, {{0, 0}, {1, 0}, {9, 0x10000}, {10, 0x10000}, {5, 0xFF00FF}}, 6, "Trap"),
                           {{kOnLeftUp, script}});
  const std::vector<BYTE> list = Counted({trap});
  BlockFree(trap);
  BYTE* page = Element(kTagSIDE, {}, 6, "One");
  SetAttr(&page, 12, AttrValue::Counted(list.data()));
  BYTE* root = Element(kTagAPPL, {}, 6, "Hostile");
  BYTE* made = nullptr;
  if (BuildPresentation(root, {page}, &made) != S_OK) made = nullptr;
  std::vector<unsigned char> bytes;
  if (made != nullptr) bytes.assign(made, made + RecordLength(made));
  for (BYTE* b : {page, root, made}) BlockFree(b);
  const std::string path = folder + "/hostile.gvp";
  player_test::WriteBytes(path, bytes);
  return path;
}

const char* const kTextShowRich =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}{\\colortbl;\\red200\\green0\\blue0;}"
    "\\pard\\f0\\fs96{\\b Bold} {\\cf1 red}\\par"
    "\\fs28 This paragraph is long enough to wrap onto a second line inside its box.\\par}";

std::string DejaVuSansFile() {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return std::ifstream(path).good() ? path : std::string();
}

namespace {

long FractionX(int pixels) { return static_cast<long>((int64_t{pixels} * 0x10000 + 320) / 640); }
long FractionY(int pixels) { return static_cast<long>((int64_t{pixels} * 0x10000 + 240) / 480); }

// A TEXT element at a place of the 640 × 480 page (pixels) with its text
// in language 0 and, with a size, in "DejaVu Sans" of that size.
BYTE* TextElement(int left, int top, int width, int height, const std::string& content,
                  const std::vector<std::pair<int, long>>& ints, int size) {
  std::vector<std::pair<int, long>> all = {
      {0, FractionX(left)}, {1, FractionY(top)}, {9, FractionX(width)}, {10, FractionY(height)}};
  all.insert(all.end(), ints.begin(), ints.end());
  BYTE* element = Element(kTagTEXT, all);
  BYTE* language = NewAttrRecord();
  const std::vector<unsigned char> blob = Blob(content);
  SetRecordAttr(&language, 0, AttrValue::Counted(blob.data()), kKindLanguageText);
  SetAttr(&element, 22, AttrValue::Counted(language));
  BlockFree(language);
  if (size > 0) {
    BYTE* font = NewAttrRecord();
    SetRecordAttr(&font, 0, AttrValue::Int(size), kKindFont);
    const std::vector<unsigned char> face = Blob("DejaVu Sans");
    SetRecordAttr(&font, 1, AttrValue::Counted(face.data()), kKindFont);
    SetAttr(&element, 12, AttrValue::Counted(font));
    BlockFree(font);
  }
  return element;
}

// One white 640 × 480 page of the elements (freed here), with DejaVu Sans
// embedded in the presentation; the path written, or empty.
std::string WriteFontPage(const std::string& folder, const std::string& name, const std::string& pageName,
                          std::vector<BYTE*> elements) {
  const std::string fontPath = DejaVuSansFile();
  if (fontPath.empty()) {
    for (BYTE* e : elements) BlockFree(e);
    return {};
  }
  const std::vector<unsigned char> fontBytes = ReadBytes(fontPath);
  elements.insert(elements.begin(), Element(kTagUNIV, {{0, 0}, {1, 0}, {9, 0x10000}, {10, 0x10000}, {5, 0xFFFFFF}}));
  const std::vector<BYTE> list = Counted(elements);
  BYTE* page = Element(kTagSIDE, {}, 6, pageName);
  SetAttr(&page, 12, AttrValue::Counted(list.data()));
  for (BYTE* e : elements) BlockFree(e);
  BYTE* root = Element(kTagAPPL, {{9, 640}, {10, 480}}, 6, pageName);
  BYTE* font = NewAttrRecord();
  const std::vector<unsigned char> face = Blob("DejaVu Sans");
  SetRecordAttr(&font, 1, AttrValue::Counted(face.data()), kKindFont);
  std::vector<unsigned char> fileBlob(4);
  const DWORD fontSize = static_cast<DWORD>(fontBytes.size());
  std::memcpy(fileBlob.data(), &fontSize, 4);
  fileBlob.insert(fileBlob.end(), fontBytes.begin(), fontBytes.end());
  SetRecordAttr(&font, 7, AttrValue::Counted(fileBlob.data()), kKindFont);
  // A list of attribute records: each one's u32 length does not count itself.
  DWORD recordBytes = 0;
  std::memcpy(&recordBytes, font, 4);
  std::vector<BYTE> fonts(4);
  const DWORD listBytes = recordBytes + 4;
  std::memcpy(fonts.data(), &listBytes, 4);
  fonts.insert(fonts.end(), font, font + listBytes);
  SetAttr(&root, 30, AttrValue::Counted(fonts.data()));
  BlockFree(font);
  BYTE* made = nullptr;
  if (BuildPresentation(root, {page}, &made) != S_OK) made = nullptr;
  const std::vector<unsigned char> bytes = made != nullptr ? std::vector<unsigned char>(made, made + RecordLength(made))
                                                           : std::vector<unsigned char>{};
  for (BYTE* b : {page, root, made}) BlockFree(b);
  if (bytes.empty()) return {};
  const std::string path = folder + "/" + name;
  WriteBytes(path, bytes);
  return path;
}

}  // namespace

std::string WriteTextShow(const std::string& folder, const std::string& name) {
  return WriteFontPage(folder, name, "Text",
                       {TextElement(32, 24, 576, 60, "Lumira 24 pt", {{11, 0x102080}}, 24),
                        TextElement(32, 110, 380, 340, kTextShowRich, {}, 0),
                        TextElement(440, 110, 168, 120, "One\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten",
                                    {{13, 0x111}}, 14)});
}

std::string WriteEditShow(const std::string& folder, const std::string& name) {
  return WriteFontPage(folder, name, "Edit",
                       {TextElement(80, 60, 160, 60, "", {{13, 0x211}}, 24),
                        TextElement(320, 60, 160, 60, "ab", {}, 24)});
}

}  // namespace player_test
