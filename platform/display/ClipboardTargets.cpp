#include "platform/display/ClipboardTargets.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/base/LittleEndian.h"
#include "platform/base/NoCase.h"
#include "platform/base/Utf8.h"
#include "platform/files/FileUri.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/PackedDib.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"

namespace lumira::display {
namespace {

constexpr std::string_view kUriList = "text/uri-list";
constexpr std::string_view kGnomeFiles = "x-special/gnome-copied-files";
constexpr std::string_view kPng = "image/png";
constexpr std::string_view kBmp = "image/bmp";
constexpr std::string_view kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
constexpr size_t kBmpFileHeaderSize = 14;

bool IsTextTarget(std::string_view target) {
  return std::any_of(std::begin(kTextTargets), std::end(kTextTargets),
                     [&](std::string_view t) { return ascii::EqualNoCase(t, target); });
}

std::string FormatName(UINT format) {
  if (format < 0xC000) return {};
  char name[256];
  const int length = GetClipboardFormatName(format, name, sizeof name);
  return length > 0 ? std::string(name, static_cast<size_t>(length)) : std::string();
}

const std::vector<BYTE>* Find(const std::vector<user::ClipboardBlock>& blocks, UINT format) {
  for (const auto& [f, bytes] : blocks)
    if (f == format) return &bytes;
  return nullptr;
}

void AddOnce(std::vector<std::string>& list, std::string_view name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

// The text the blocks hold, as UTF-8.
bool TextOf(const std::vector<user::ClipboardBlock>& blocks, std::string& text) {
  if (const auto* bytes = Find(blocks, CF_TEXT)) {
    const auto end = std::find(bytes->begin(), bytes->end(), BYTE{0});
    text.assign(bytes->begin(), end);
    return true;
  }
  if (const auto* bytes = Find(blocks, CF_UNICODETEXT)) {
    std::u16string wide;
    for (size_t i = 0; i + 1 < bytes->size(); i += 2) {
      const char16_t c = static_cast<char16_t>((*bytes)[i] | (*bytes)[i + 1] << 8);
      if (!c) break;
      wide += c;
    }
    text = utf8::FromUtf16(wide.data(), wide.size());
    return true;
  }
  return false;
}

bool FileUris(const std::vector<BYTE>& block, std::vector<std::string>& uris) {
  std::vector<std::string> names;
  if (!user::ReadDropFileNames(block.data(), block.size(), names)) return false;
  for (const std::string& name : names) {
    std::string linuxPath;
    if (platform::ToLinuxPath(name, linuxPath)) uris.push_back(platform::PathToFileUri(linuxPath));
  }
  return !uris.empty();
}

bool PngOf(const std::vector<BYTE>& block, std::vector<BYTE>& out) {
  gdi::PackedDib dib;
  std::vector<uint8_t> rows;
  if (!gdi::ReadPackedDib(block.data(), block.size(), dib) || !gdi::ToBgraRows(dib, rows)) return false;
  return imaging::EncodePngMemory(rows.data(), dib.format.Width(), dib.format.Height(), true, false, out);
}

bool BmpOf(const std::vector<BYTE>& block, std::vector<BYTE>& out) {
  gdi::PackedDib dib;
  if (!gdi::ReadPackedDib(block.data(), block.size(), dib)) return false;
  out.clear();
  out.push_back('B');
  out.push_back('M');
  le::Put<uint32_t>(out, static_cast<uint32_t>(kBmpFileHeaderSize + block.size()));
  le::Put<uint32_t>(out, 0);
  le::Put<uint32_t>(out, static_cast<uint32_t>(kBmpFileHeaderSize + dib.bitsOffset));
  out.insert(out.end(), block.begin(), block.end());
  return true;
}

bool DibOfPng(const std::vector<BYTE>& data, std::vector<BYTE>& out) {
  std::vector<uint8_t> rows;
  int width = 0, height = 0, stride = 0;
  const bool decoded = imaging::DecodePngMemory(
      data.data(), data.size(),
      [&](int w, int h, int s) {
        width = w;
        height = h;
        stride = s;
        rows.assign(static_cast<size_t>(s) * h, 0);
        return rows.data();
      },
      imaging::PngAlpha::Straight);
  if (!decoded) return false;
  out = gdi::PackedDib24FromBgra(rows.data(), width, height, stride, true);
  return !out.empty();
}

bool DibOfBmp(const std::vector<BYTE>& data, std::vector<BYTE>& out) {
  if (data.size() < kBmpFileHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
  std::vector<BYTE> body(data.begin() + kBmpFileHeaderSize, data.end());
  gdi::PackedDib dib;
  if (!gdi::ReadPackedDib(body.data(), body.size(), dib)) return false;
  out = std::move(body);
  return true;
}

}  // namespace

std::vector<std::string> OfferedTargets(const std::vector<user::ClipboardBlock>& blocks) {
  std::vector<std::string> targets;
  for (const auto& [format, bytes] : blocks) {
    if (format == CF_HDROP) {
      AddOnce(targets, kUriList);
      AddOnce(targets, kGnomeFiles);
    } else if (format == CF_TEXT || format == CF_UNICODETEXT) {
      for (std::string_view t : kTextTargets) AddOnce(targets, t);
    } else if (format == CF_DIB) {
      AddOnce(targets, kPng);
      AddOnce(targets, kBmp);
    } else if (const std::string name = FormatName(format); !name.empty()) {
      AddOnce(targets, name);
    }
  }
  return targets;
}

bool RenderTarget(const std::vector<user::ClipboardBlock>& blocks, std::string_view target, std::vector<BYTE>& out) {
  out.clear();
  if (target == kUriList || target == kGnomeFiles) {
    const auto* block = Find(blocks, CF_HDROP);
    std::vector<std::string> uris;
    if (!block || !FileUris(*block, uris)) return false;
    std::string text = target == kGnomeFiles ? "copy" : "";
    for (const std::string& uri : uris) {
      if (target == kGnomeFiles)
        text += "\n" + uri;
      else
        text += uri + "\r\n";
    }
    out.assign(text.begin(), text.end());
    return true;
  }
  if (IsTextTarget(target)) {
    std::string text;
    if (!TextOf(blocks, text)) return false;
    out.assign(text.begin(), text.end());
    return true;
  }
  if (target == kPng || target == kBmp) {
    const auto* block = Find(blocks, CF_DIB);
    return block && (target == kPng ? PngOf(*block, out) : BmpOf(*block, out));
  }
  for (const auto& [format, bytes] : blocks) {
    if (format >= 0xC000 && ascii::EqualNoCase(FormatName(format), target)) {
      out = bytes;
      return true;
    }
  }
  return false;
}

std::vector<UINT> FormatsOfTargets(const std::vector<std::string>& targets) {
  std::vector<UINT> formats;
  auto add = [&](UINT f) {
    if (std::find(formats.begin(), formats.end(), f) == formats.end()) formats.push_back(f);
  };
  for (const std::string& target : targets) {
    if (target == kUriList || target == kGnomeFiles) {
      add(CF_HDROP);
    } else if (IsTextTarget(target)) {
      add(CF_TEXT);
      add(CF_UNICODETEXT);
    } else if (target == kPng || target == kBmp) {
      add(CF_DIB);
    } else if (const UINT f = user::FindClipboardFormat(target.c_str())) {
      add(f);
    }
  }
  return formats;
}

std::string TargetForFormat(UINT format, const std::vector<std::string>& targets) {
  auto first = [&](std::initializer_list<std::string_view> wanted) -> std::string {
    for (std::string_view w : wanted)
      for (const std::string& t : targets)
        if (ascii::EqualNoCase(t, w)) return t;
    return {};
  };
  switch (format) {
    case CF_HDROP:
      return first({kUriList, kGnomeFiles});
    case CF_TEXT:
    case CF_UNICODETEXT:
      return first({kTextTargets[0], kTextTargets[1], kTextTargets[2]});
    case CF_DIB:
      return first({kPng, kBmp});
    default:
      break;
  }
  const std::string name = FormatName(format);
  return name.empty() ? std::string() : first({name});
}

bool ConvertTarget(UINT format, std::string_view target, const std::vector<BYTE>& data, std::vector<BYTE>& out) {
  out.clear();
  if (format == CF_HDROP) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::vector<std::string> lines = platform::SplitUriList(text);
    // The file manager's list starts with what to do with the files.
    if (target == kGnomeFiles && !lines.empty() && (lines[0] == "copy" || lines[0] == "cut"))
      lines.erase(lines.begin());
    std::vector<std::string> names;
    for (const std::string& uri : lines) {
      std::string linuxPath;
      if (platform::FileUriToPath(uri, linuxPath)) names.push_back(platform::ToDrivePath(linuxPath));
    }
    if (names.empty()) return false;
    out = user::MakeDropFilesBlock(names, POINT{0, 0}, false);
    return true;
  }
  if (format == CF_TEXT || format == CF_UNICODETEXT) {
    const auto end = std::find(data.begin(), data.end(), BYTE{0});
    const std::string text(data.begin(), end);
    if (format == CF_TEXT) {
      out.assign(text.begin(), text.end());
      out.push_back(0);
    } else {
      for (char16_t c : utf8::ToUtf16(text.c_str(), text.size())) {
        out.push_back(static_cast<BYTE>(c & 0xFF));
        out.push_back(static_cast<BYTE>(c >> 8));
      }
      out.insert(out.end(), 2, 0);
    }
    return true;
  }
  if (format == CF_DIB) return target == kPng ? DibOfPng(data, out) : target == kBmp && DibOfBmp(data, out);
  out = data;
  return true;
}

}  // namespace lumira::display
