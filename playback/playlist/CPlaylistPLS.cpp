/*
 * Reads a PLS list line by line and passes its tracks to the base class's AddTrack. Lines that are
 * not valid UTF-8 are converted from Windows-1252 first.
 */
#include "playback/playlist/CPlaylistPLS.h"

#include <string>

#include "app/text/CUnicodeFile.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/base/CRT.h"
#include "platform/base/Utf8.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/TextListLines.h"

BOOL CPlaylistPLS::Parse() {
  CPlaylistenDocument::Parse();
  if (!m_file) return FALSE;
  CString line;
  bool header = false;
  int next = 1;
  ULONGLONG read = 0;
  while (m_file->ReadString(line)) {
    std::string raw = line.str();
    read += raw.size() + 1;
    if (!utf8::IsValid(raw.data(), raw.size())) raw = utf8::FromWindows1252(raw.data(), raw.size());
    const std::string lower = utf8::ToLower(raw);
    if (!header) {
      header = lower.rfind("[playlist]", 0) == 0;
      continue;
    }
    // Only the next expected number matches: File1, File3, File2 yields File1 and File2. The match
    // uses the lowercased copy, but the path is cut from the raw line and keeps its case.
    const std::string key = "file" + std::to_string(next) + "=";
    if (lower.rfind(key, 0) != 0) continue;
    ++next;
    const std::string named = raw.substr(key.size());
    if (!(named.size() >= 2 && named[1] == ':') && named.rfind("/", 0) != 0 && named.rfind("\\\\", 0) != 0) m_relative = true;
    const std::string path = textlist::ResolveListPath(named, m_folder, false, m_relative);
    if (m_showProgress) {
      m_progress->SetText(path.c_str());
      m_progress->SetPos(static_cast<int>(std::min<ULONGLONG>(read, 0x7FFFFFFF)));
      if (!m_progress->Continue()) break;
    }
    if (AddTrack(path) == CSetupPlaylist::kAbort) break;
  }
  // Cancelling or an abort also ends here with TRUE, and tracks already added stay in the
  // playlist.
  return header ? TRUE : FALSE;
}
