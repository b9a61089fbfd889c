/*
 * Start takes a stamp of the file and Stop compares it with a fresh one, so nothing is polled in
 * between.
 */
#include "mainwnd/window/PlayingFileWatch.h"

#include "mainwnd/window/IPlayingFileReload.h"
#include "platform/base/Utf8.h"
#include "platform/files/FileApi.h"

PlayingFileWatch::Stamp PlayingFileWatch::StampOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  Stamp stamp;
  // On failure the stamp keeps exists at false, which Stop treats as nothing to compare.
  if (path.empty() || !GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.writeTime = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return stamp;
}

void PlayingFileWatch::Start(const std::string& playingFile) {
  // A second Start is ignored, so the first path and stamp stay the reference.
  if (m_running) return;
  m_running = true;
  m_file = playingFile;
  m_stamp = StampOf(m_file);
}

bool PlayingFileWatch::Stop(const std::string& playingNow) {
  if (!m_running) return false;
  m_running = false;
  // Moved out and then cleared, because a moved-from string has no guaranteed content.
  const std::string file = std::move(m_file);
  m_file.clear();
  if (file.empty() || !m_stamp.exists) return false;
  const Stamp now = StampOf(file);
  // A file that went away has nothing to read again.
  if (!now.exists || now == m_stamp) return false;
  // A change counts only if the engine has not gone on to another file.
  return utf8::CompareNoCase(file.c_str(), playingNow.c_str()) == 0;
}

namespace {
IPlayingFileReload* g_reload = nullptr;
}

void SetPlayingFileReload(IPlayingFileReload* reload) { g_reload = reload; }

IPlayingFileReload* GetPlayingFileReload() { return g_reload; }
