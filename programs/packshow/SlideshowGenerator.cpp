#include "programs/packshow/SlideshowGenerator.h"

#include <cstdio>
#include <cstring>

#include "programs/packshow/AuthoringRuntime.h"
#include "programs/packshow/PackJob.h"
#include "programs/packshow/PresentationBuilder.h"
#include "programs/packshow/SlideshowTemplates.h"
#include "programs/packshow/StubPackaging.h"
#include "platform/files/FileApi.h"
#include "platform/registry/Profile.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/RichText.h"

namespace {

constexpr size_t kMaxNameLength = 259;
constexpr int kMaxTimeDigits = 15;

// The picture keeps its shape on the screen: its width or height shrinks
// by the screen's shape against its own. Sizes and places of elements are
// in the design's pixels, which the player stretches to the screen, so the
// picture is centred in the design's height or width (the last two
// numbers), not the screen's. The shapes are kept in 4096ths: in 256ths a
// 1600 x 1000 screen's 1.6 became 1.597, which moved a photo two pixels
// off its centre; 4096ths keep every screen within a pixel and leave room
// in the script's 32 bits for photos up to 524287 pixels wide.
const char* const kFittingScript =
    "int w, h, dw, dh, dpic, dsrc\r\n"
    "w = %li\r\n"
    "h = %li\r\n"
    "dw = GetSystemInfo(SCREENWIDTH)\r\n"
    "dh = GetSystemInfo(SCREENHEIGHT)\r\n"
    "dpic = (w * 4096) / h\r\n"
    "dsrc = (dw * 4096) / dh\r\n"
    "if dpic > dsrc then\r\n"
    "  this.height = (dsrc * this.height) / dpic\r\n"
    "  this.top = (%li - this.height) / 2\r\n"
    "else\r\n"
    "this.width = (dpic * this.width) / dsrc\r\n"
    "this.left = (%li - this.width) / 2\r\n"
    "endif";

const char* const kClosingScript =
    "int w, h, dw, dh, dwin, dsys\r\n"
    "w = 1280\r\n"
    "h = 1024\r\n"
    "dw = GetSystemInfo(SCREENWIDTH)\r\n"
    "dh = GetSystemInfo(SCREENHEIGHT)\r\n"
    "dwin = (w * 256) / h\r\n"
    "dsys = (dw * 256) / dh\r\n"
    "if dwin < dsys then\r\n"
    "  Vistorb_Kopie.height = (dsys * Vistorb_Kopie.height) / dwin\r\n"
    "else\r\n"
    "  Vistorb_Kopie.width = (dwin * Vistorb_Kopie.width) / dsys\r\n"
    "endif\r\n"
    "this.settimer dwTime[0]";

std::string Format(const char* format, long a, long b, long c = 0, long d = 0) {
  char text[1024];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// A name the generator may delete after use: a plain file of the
// description's own folder, never one reached through a folder part.
bool InsideFolder(const std::string& name) {
  return name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
}

class Record {
 public:
  explicit Record(DWORD tag) { status_ = CreateGvpObject(tag, &record_); }
  ~Record() { BlockFree(record_); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  DWORD status() const { return status_; }
  void Int(int index, LONG value) {
    if (status_ == 0) status_ = InsertTagParam(&record_, index, AttrValue::Int(value));
  }
  void Counted(int index, const BYTE* value) {
    if (status_ == 0) status_ = value != nullptr ? InsertTagParam(&record_, index, AttrValue::Counted(value)) : E_FAIL;
  }
  // An attribute record of `kind` whose one field holds `value`.
  void Field(int index, DWORD kind, int field, AttrValue value) {
    BYTE* fields = CreateEmptyDesc();
    if (status_ == 0) status_ = fields != nullptr ? InsertDescParam(&fields, field, value, kind) : 14;
    if (status_ == 0) status_ = InsertTagParam(&record_, index, AttrValue::Counted(fields));
    BlockFree(fields);
  }
  const BYTE* get() const { return record_; }

 private:
  BYTE* record_ = nullptr;
  DWORD status_ = 0;
};

}  // namespace

LONG CountDescriptionLines(const std::string& text) {
  LONG lines = 1;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    if (at + 2 < text.size()) ++lines;
  }
  return lines;
}

HRESULT ReadDescriptionLine(PackJob* job, std::string* name, DWORD* time) {
  if (job == nullptr || name == nullptr || time == nullptr) return E_INVALIDARG;
  const std::string& text = job->text;
  size_t at = job->readPosition;
  if (at >= text.size()) return E_FAIL;
  const size_t comma = text.find(',', at + 1);
  if (comma == std::string::npos || comma - at > kMaxNameLength) return E_FAIL;
  const std::string read = text.substr(at, comma - at);
  at = comma + 1;
  while (at < text.size() && text[at] == ' ') ++at;
  std::string digits;
  // The time field ends at a blank, a comma or the line's end.
  while (at < text.size() && text[at] != ' ' && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
    if (text[at] < '0' || text[at] > '9' || digits.size() == kMaxTimeDigits) return E_FAIL;
    digits += text[at++];
  }
  DWORD value = 0;
  if (!StringToBinary(digits.c_str(), &value)) return E_FAIL;
  const size_t lineFeed = text.find('\n', at);
  job->readPosition = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
  *name = read;
  *time = value;
  return S_OK;
}

std::string SlideshowScript(LONG lineCount, const std::vector<DWORD>& times, int effect) {
  std::string script = "int fRun, dwEffect, dwSide\r\nfRun = TRUE\r\n";
  script += Format("int dwTime[%li]\r\n", lineCount, 0);
  script += Format("dwEffect = %li\r\n", effect, 0);
  for (size_t i = 0; i < times.size(); ++i) {
    script += Format("dwTime[%li] = %li\r\n", static_cast<long>(i), static_cast<long>(times[i]));
  }
  return script + kClosingScript;
}

std::string CaptionRichText(const std::string& caption) {
  char head[512];
  std::snprintf(head, sizeof head,
                "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 %s;}}{\\colortbl\\red0\\green0"
                "\\blue0;\\alpha%03d\\red%03d\\green%03d\\blue%03d;}\\deflang1031\\pard\\qc\\plain\\f0\\fs%d\\cf1 ",
                "Arial", 64, 255, 255, 255, 36);
  return head + EscapeRichText(caption) + "\\par}";
}

HRESULT GenerateSlideshow(const std::function<void()>& step, PackJob* job, const std::string& target,
                          int templateNumber) {
  if (job == nullptr) return E_INVALIDARG;
  PresentationBuilder builder;
  BlockPtr presentation(LoadSlideshowTemplate(templateNumber));
  if (!presentation) return E_FAIL;
  BYTE* root = BlockDuplicate(presentation.get(), 0, RecordLength(presentation.get()));
  if (root == nullptr) return 14;
  BYTE* pages = nullptr;
  RemoveAttr(&root, 16);
  RemoveAttr(&root, 15, &pages);
  BlockPtr rootOwner(root), pageList(pages);
  BYTE* scripts = nullptr;
  if (const BYTE* templateScripts = GetAttr(root, 3)) {
    scripts = BlockDuplicate(templateScripts, 0, 4 + *reinterpret_cast<const DWORD*>(templateScripts));
  }
  if (scripts == nullptr) scripts = CreateEmptyDesc();
  BlockPtr scriptOwner(scripts);
  BYTE* sized = rootOwner.release();
  InsertTagParam(&sized, 9, AttrValue::Int(job->designWidth));
  InsertTagParam(&sized, 10, AttrValue::Int(job->designHeight));
  rootOwner.reset(sized);
  builder.AddRecord(rootOwner.get(), -1, -1);
  if (pageList && CountElements(pageList.get()) > 0) {
    builder.AddRecord(pageList.get() + ElementOffset(pageList.get(), 0), -1, -1);
  }
  pageList.reset();

  std::vector<DWORD> times;
  std::vector<std::string> used;
  std::string name;
  DWORD time = 0;
  while (ReadDescriptionLine(job, &name, &time) == S_OK) {
    const LONG number = static_cast<LONG>(times.size());
    times.push_back(time);
    Record page(kTagSIDE);
    char pageName[16];
    std::snprintf(pageName, sizeof pageName, "Seite %04ld", static_cast<long>(number % 10000));
    BlockPtr pageNameValue(TextBlob(pageName));
    page.Counted(6, pageNameValue.get());
    if (page.status() != 0) return static_cast<HRESULT>(page.status());
    builder.AddRecord(page.get(), -1, -1);

    const std::string picture = job->folder + "\\" + name;
    std::string side = picture;
    side.back() = 'x';
    const LONG w = static_cast<LONG>(GetPrivateProfileInt("Size", "Width", job->designWidth, side.c_str()));
    const LONG h = static_cast<LONG>(GetPrivateProfileInt("Size", "Height", job->designHeight, side.c_str()));
    const DWORD format = GetGvpFileType(picture.c_str());
    BlockPtr pictureBytes(GetFileGvpAlloc(picture.c_str()));
    if (format == 0 || !pictureBytes) return E_FAIL;
    Record image(kTagIMAG);
    image.Int(0, 0);
    image.Int(1, 0);
    BlockPtr fitting(TextBlob(Format(kFittingScript, w, h, job->designHeight, job->designWidth).c_str()));
    image.Field(3, kKindEventScripts, 0, AttrValue::Counted(fitting.get()));
    image.Int(9, 0xFFFF);
    image.Int(10, 0xFFFF);
    image.Int(11, 0x401);
    image.Int(14, static_cast<LONG>(format));
    image.Counted(22, pictureBytes.get());
    if (image.status() != 0) return static_cast<HRESULT>(image.status());
    builder.AddRecord(image.get(), -1, -1);

    char caption[260] = {};
    GetPrivateProfileString("Description", "Comment", "", caption, sizeof caption, side.c_str());
    if (caption[0] != '\0') {
      Record text(kTagTEXT);
      text.Int(0, 0xA00);
      text.Int(1, 0xF000);
      text.Int(5, static_cast<LONG>(0x80000000u));
      text.Int(9, 0xEC00);
      text.Int(10, 0xB00);
      BlockPtr rich(TextBlob(CaptionRichText(caption).c_str()));
      text.Field(22, kKindLanguageText, 0, AttrValue::Counted(rich.get()));
      text.Field(23, kKindLanguageInt, 0, AttrValue::Int(0x301));
      if (text.status() != 0) return static_cast<HRESULT>(text.status());
      builder.AddRecord(text.get(), -1, -1);
    }
    if (step) step();
    if (InsideFolder(name)) {
      used.push_back(side);
      used.push_back(picture);
    }
  }

  BlockPtr script(TextBlob(SlideshowScript(job->lineCount, times, job->effect).c_str()));
  if (!script || InsertDescParam(&scripts, 0, AttrValue::Counted(script.get()), kKindEventScripts) != 0) return E_FAIL;
  scriptOwner.release();
  scriptOwner.reset(scripts);
  BYTE* builtRoot = builder.Root();
  if (builtRoot == nullptr) return E_FAIL;
  BlockPtr assembled(BlockDuplicate(builtRoot, 0, RecordLength(builtRoot)));
  if (!assembled) return 14;
  BYTE* whole = assembled.release();
  if (InsertTagParam(&whole, 3, AttrValue::Counted(scripts)) != 0) {
    BlockFree(whole);
    return E_FAIL;
  }
  whole = builder.AssemblePresentation(2, whole);
  assembled.reset(whole);
  if (WritePresentationFile(target, assembled.get(), StubForTarget(target, job->mode)) != 1) return E_FAIL;
  for (const std::string& file : used) DeleteFile(file.c_str());
  return S_OK;
}
