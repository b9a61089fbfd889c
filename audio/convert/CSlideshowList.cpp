/*
 * Collects the converted pictures into a text list and starts the slideshow packager on it. Add
 * checks each picture, writes its side file and appends a line to the text in memory; only Close
 * puts the list on disk, so it must succeed before StartSlideshowPackager is given the path. The
 * mode table decides the packager's switches, the place of its result and the usage counter.
 */
#include "audio/convert/CSlideshowList.h"

#include <cstdint>
#include <vector>

#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/CFileInfo.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/SpecialFolders.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/registry/Profile.h"

namespace {

constexpr unsigned kSlideshowListCategory = 7;
// The packager reads a name of at most this many characters.
constexpr size_t kSlideshowListNameLimit = 259;

// The extension the packager shows the picture as, by its first bytes,
// with its size; empty for a picture it cannot show.
std::string SlideshowListKind(const std::string& path, int* width, int* height) {
  std::vector<uint8_t> head;
  if (!lumira::imaging::codec::ReadFileStart(path.c_str(), 3, head) || head.size() < 3) return {};
  // The content decides, not the name: FF D8 FF marks a JPEG and "BM" a bitmap. A file shorter
  // than three bytes has already been turned away.
  const bool jpeg = head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
  const bool bitmap = head[0] == 'B' && head[1] == 'M';
  if ((!jpeg && !bitmap) || !lumira::imaging::ReadImageFileSize(path.c_str(), *width, *height)) return {};
  return jpeg ? ".jpg" : ".bmp";
}

std::string SlideshowListFileName(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// One export mode. The last switch has a meaning of its own: "/e" there marks a mode that builds a
// program, which puts the result into the user's pictures folder.
struct SlideshowPackagerMode {
  DWORD mode;
  std::vector<std::string> switches;
  const char* counter;
};
// Modes 2 and 4 both end in "/e"; a new mode that builds a program must keep it last, since the
// code tests switches.back().
const SlideshowPackagerMode kSlideshowPackagerModes[] = {
    {1, {"/d"}, "EM_Desktop"}, {2, {"/e"}, "EM_Exe"},       {3, {"/s"}, "EM_Screensaver"},
    {4, {"/m", "/e"}, "EM_Email"}, {5, {"/k"}, "EM_Calendar"},
};

// Null for a mode outside 1 to 5; the callers then pass no switch and count nothing.
const SlideshowPackagerMode* SlideshowPackagerModeOf(DWORD exportMode) {
  for (const SlideshowPackagerMode& mode : kSlideshowPackagerModes)
    if (mode.mode == exportMode) return &mode;
  return nullptr;
}

}  // namespace

std::string MakeSlideshowListPath(const TEncoderSettings&, const CEncFileInfo& target) {
  std::string folder = target.GetDestinationFolder().GetString();
  // Folder "C:\Out" and name "Trip" give "C:\Out\Trip.m3x", with or without a backslash at the
  // folder's end.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::string name = target.GetFileName().GetString();
  const DWORD mode = target.GetExportMode();
  if (name.empty() && mode >= 1 && mode <= 5) name = "Slideshow";
  return folder + name + ".m3x";
}

std::string SlideshowListLine(const std::string& name, int displayMs) {
  if (displayMs < 250) displayMs = 250;
  // 3000 ms fades for 2000, 1000 ms for 950, and 100 ms is first raised to 250 and fades for 200.
  const int fade = displayMs >= 2000 ? 2000 : displayMs - 50;
  return name + "," + std::to_string(displayMs) + "," + std::to_string(fade) + ",0";
}

bool CSlideshowList::Add(const CFileInfo& made, const std::string& caption) {
  const std::string path = made.GetPath() ? made.GetPath() : "";
  const std::string name = SlideshowListFileName(path);
  // The packager's line ends its name at the first comma.
  if (name.empty() || name.size() > kSlideshowListNameLimit || name.find_first_of(",\r\n") != std::string::npos)
    return false;
  int width = 0, height = 0;
  if (SlideshowListKind(path, &width, &height).empty()) return false;
  std::string side = path;
  // The side file differs in the last letter only: "photo.jpg" gets "photo.jpx". The path cannot
  // be empty here, as an empty name has returned above.
  side.back() = 'x';
  std::string shown = caption;
  // A profile value ends at the line break, so a caption of several lines is joined with spaces.
  for (char& c : shown)
    if (c == '\r' || c == '\n') c = ' ';
  // The side file comes before the list line, so a failed write leaves the picture out of the list
  // and the count unchanged.
  if (!WritePrivateProfileString("Size", "Width", std::to_string(width).c_str(), side.c_str()) ||
      !WritePrivateProfileString("Size", "Height", std::to_string(height).c_str(), side.c_str()) ||
      (!shown.empty() && !WritePrivateProfileString("Description", "Comment", shown.c_str(), side.c_str())))
    return false;
  const LONGLONG own = made.GetLengthMs();
  // A length of 0, one under 250 ms or one too large for an int falls back to the common picture
  // time.
  const int ms = own >= 250 && own <= INT32_MAX ? static_cast<int>(own) : m_pictureMs;
  // The break goes before each line but the first, so the list ends without one.
  if (m_count > 0) m_text += "\r\n";
  m_text += SlideshowListLine(name, ms);
  ++m_count;
  return true;
}

bool CSlideshowList::Close() {
  std::string linuxPath;
  // With no picture listed this stops before touching the disk, and an existing list stays as it
  // is.
  return m_count > 0 && platform::ResolveLinuxPath(m_path, linuxPath) &&
         platform::ReplaceFileContents(linuxPath, m_text);
}

std::vector<std::string> SlideshowPackagerArguments(DWORD exportMode, const std::string& listPath,
                                                    const std::string& listLinuxPath) {
  const SlideshowPackagerMode* chosen = SlideshowPackagerModeOf(exportMode);
  std::vector<std::string> arguments;
  if (chosen) arguments = chosen->switches;
  std::string name = SlideshowListFileName(listPath);
  // "Trip.m3x" becomes "Trip", the name the packager's result gets.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  // A program goes with the user's pictures, not into the work folder of
  // its list; the screensaver's place is the packager's to choose.
  if (chosen && chosen->switches.back() == "/e") name = platform::SpecialLinuxFolder(CSIDL_MYPICTURES) + "/" + name;
  // The order is switches, name, list: mode 4 gives "/m", "/e", the pictures folder's "Trip" and
  // the list's Linux path.
  arguments.push_back(name);
  arguments.push_back(listLinuxPath);
  return arguments;
}

bool StartSlideshowPackager(const TEncoderSettings&, const CEncFileInfo& target, const std::string& listPath) {
  std::string listLinux, packager;
  if (!platform::ResolveLinuxPath(listPath, listLinux) ||
      !platform::ResolveLinuxPath(platform::GetProgramFolder() + "\\packshow", packager))
    return false;
  const DWORD mode = target.GetExportMode();
  const SlideshowPackagerMode* chosen = SlideshowPackagerModeOf(mode);
  // The pictures folder is created before the start, because the name passed for a program lies in
  // it.
  if (chosen && chosen->switches.back() == "/e")
    platform::CreateFolderTree(platform::ToDrivePath(platform::SpecialLinuxFolder(CSIDL_MYPICTURES)));
  platform::ProcessControl::Start start;
  start.program = packager;
  start.arguments = SlideshowPackagerArguments(mode, listPath, listLinux);
  DWORD error = 0;
  if (!platform::ProcessControl::StartDetached(start, error)) return false;
  // A mode without a table row still starts the packager; it only has no counter. Failed starts
  // have returned before this and are not counted.
  if (!chosen) return true;
  ++NamedUsageCounter(kSlideshowListCategory, chosen->counter);
  return true;
}
