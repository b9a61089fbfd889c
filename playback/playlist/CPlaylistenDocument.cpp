/*
 * Carries the steps that text playlist formats share. Open resets the counters, opens the file and
 * runs the virtual Parse, whose overrides hand each path to AddTrack. Import belongs after that:
 * it reads no lines, but judges by the count of inserted tracks.
 */
#include "playback/playlist/CPlaylistenDocument.h"

#include "app/text/CUnicodeFile.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/user/UserTypes.h"
#include "platform/files/FileApi.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/TextListLines.h"

CPlaylistenDocument::CPlaylistenDocument(CSetupPlaylist& playlist, int position, int flags, CMultiReq* request)
    : m_playlist(playlist), m_position(position), m_flags(flags), m_request(request) {}

CPlaylistenDocument::~CPlaylistenDocument() { Close(); }

BOOL CPlaylistenDocument::Open(const CFileInfo& file, CUserInterfaceCallback* progress, bool showProgress) {
  m_progress = progress;
  // True only with a progress object, so the parsers use m_progress without a null test of their
  // own.
  m_showProgress = showProgress && progress;
  if (!OpenFile(file.GetPath())) return FALSE;
  return Parse();
}

// May be called again: the file pointer and the progress flag are both cleared.
void CPlaylistenDocument::Close() {
  if (m_file) m_file->Close();
  m_file.reset();
  CloseProgress();
}

BOOL CPlaylistenDocument::Import() {
  if (m_inserted > 0) return TRUE;
  CSetupPlaylist::ShowNoTracksAdded(m_relative);
  return FALSE;
}

BOOL CPlaylistenDocument::Parse() {
  // The 64-bit length is capped to fit the int range.
  if (m_showProgress)
    m_progress->Begin(ResourceText(10159, "Please wait..."), 0, static_cast<int>(std::min<ULONGLONG>(m_length, 0x7FFFFFFF)));
  return TRUE;
}

void CPlaylistenDocument::ResetCounters() {
  m_inserted = 0;
  m_relative = false;
}

BOOL CPlaylistenDocument::OpenFile(const char* path) {
  // Comes before the path is tested, so a failed open does not leave the counts of an earlier
  // list.
  ResetCounters();
  auto file = std::make_unique<CUnicodeFile>();
  if (!path || !file->Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return FALSE;
  m_length = file->GetLength();
  // Lines are read whole; a list far beyond any real one is refused.
  if (m_length > textlist::kMaxListBytes) {
    file->Close();
    return FALSE;
  }
  const std::string text = path;
  const size_t slash = text.find_last_of('\\');
  // Keeps the trailing backslash: "D:\lists\a.pls" gives "D:\lists\".
  m_folder = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
  m_file = std::move(file);
  return TRUE;
}

void CPlaylistenDocument::CloseProgress() {
  if (m_showProgress && m_progress) m_progress->Close();
  m_showProgress = false;
}

int CPlaylistenDocument::AddTrack(const std::string& path) {
  const DWORD type = GetFileTypeOfExtension(path.c_str());
  // The extension is judged first, which spares a disk access for unlisted types.
  if (type == FileTypeNone || type == FileTypeUnknown || !IsListedType(type)) return CSetupPlaylist::kSkipped;
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return CSetupPlaylist::kSkipped;
  CSetupPlaylist::RecordPtr record = CSetupPlaylist::RecordOfPath(path.c_str());
  if (!record) return CSetupPlaylist::kSkipped;
  const int before = m_playlist.Count();
  const int answer = m_playlist.InsertMediaFile(record.get(), m_position, m_flags | 0x009, m_request);
  // Growth of the playlist, not the answer, tells whether a track went in; the position then moves
  // on for the next track.
  if (m_playlist.Count() > before) {
    m_position = m_playlist.m_lastInserted;
    ++m_inserted;
  }
  return answer;
}
