#include "audio/capture/CAudioRecorderEncoder.h"

#include <cstdio>
#include <string>

#include "audio/capture/CAudioRecorder.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/paths/PathTexts.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/files/FileApi.h"

CAudioRecorderEncoder::CAudioRecorderEncoder(Factory factory) : m_factory(factory) {}

CAudioRecorderEncoder::~CAudioRecorderEncoder() {
  std::lock_guard lock(m_lock);
  if (m_encoder) {
    CloseEncoder();
    CompleteFinishedFile();
  }
}

LONG CAudioRecorderEncoder::AddRef() { return ++m_references; }

LONG CAudioRecorderEncoder::Release() {
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

bool CAudioRecorderEncoder::WritesWaveFiles(DWORD type) { return type == kEncoderWave || type == kEncoderACM; }

WAVEFORMATEX CAudioRecorderEncoder::InputFormat() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 44100;
  format.nAvgBytesPerSec = 176400;
  format.nBlockAlign = 4;
  format.wBitsPerSample = 16;
  format.cbSize = 0;
  return format;
}

std::unique_ptr<CAudioEncoder> CAudioRecorderEncoder::OpenEncoder(const CFileInfo& record,
                                                                   const TEncoderSettings& settings) {
  std::unique_ptr<CAudioEncoder> encoder(m_factory ? m_factory(settings.type) : nullptr);
  if (!encoder) return nullptr;
  CFileInfo tags(record);
  TEncoderSettings area = settings;
  const WAVEFORMATEX format = InputFormat();
  if (!encoder->Open(record.GetPath(), &tags, area.area, &format)) return nullptr;
  return encoder;
}

BOOL CAudioRecorderEncoder::Open(const CFileInfo& record, const TEncoderSettings& settings) {
  std::lock_guard lock(m_lock);
  m_encoder.reset();
  m_encoder = OpenEncoder(record, settings);
  if (m_encoder) {
    m_current.CopyFrom(record);
    m_currentSettings = settings;
    m_firstPath = record.GetPath();
  }
  return m_encoder ? TRUE : FALSE;
}

void CAudioRecorderEncoder::SetNext(const CFileInfo& next, const TEncoderSettings& settings,
                                    const CFileInfo& finished, BOOL share) {
  std::lock_guard lock(m_lock);
  m_next.CopyFrom(next);
  m_finished.CopyFrom(finished);
  m_nextSettings = settings;
  m_share = share;
}

void CAudioRecorderEncoder::SetFinishedInfo(const CFileInfo& record) {
  std::lock_guard lock(m_lock);
  m_finished.CopyFrom(record);
}

CString CAudioRecorderEncoder::GetCurrentPath() {
  std::lock_guard lock(m_lock);
  return m_encoder ? CString(m_current.GetPath()) : CString();
}

CString CAudioRecorderEncoder::GetFailedPath() {
  std::lock_guard lock(m_lock);
  return m_failedPath;
}

DWORD CAudioRecorderEncoder::GetFailedFrames() {
  std::lock_guard lock(m_lock);
  return m_failedFrames;
}

BOOL CAudioRecorderEncoder::CloseEncoder() {
  const BOOL closed = m_encoder->Close();
  m_encoder.reset();
  return closed;
}

void CAudioRecorderEncoder::CompleteFinishedFile() {
  // The file completed is the one just closed: a recorder deleted while
  // recording was never told its finished file, whose tags then are those
  // the file was opened with.
  const std::string path = m_current.GetPath();
  if (path.empty()) return;
  const CFileInfo& tags = path == m_finished.GetPath() ? m_finished : m_current;
  if (CTavikQZ* files = GetTavikQZ()) {
    CFileInfo record;
    if (files->GetFileInfo(path.c_str(), &record, FALSE, nullptr, TRUE, TRUE) == 1) {
      record.SetContentInfo(tags);
      CWriteContentInfo(FALSE, FALSE).Write(&record, TRUE);
      // Only a record the database holds can be shared; with no database
      // open there is nobody to ask.
      if (m_share && IsDatabaseOpen())
        if (auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler()))
          database->SetPrivate(&record, FALSE, nullptr);
    }
  }
  // The lists join a comment to its picture once they hear of it.
  PostFileChangeNotification(nullptr, path.c_str(), 0);
}

CAudioRecorderEncoder::Result CAudioRecorderEncoder::Process(CAudioRecorderBuffer& buffer) {
  std::lock_guard lock(m_lock);
  if (!m_encoder) return kOk;
  if (!m_encoder->EncodeBuffer(&buffer, static_cast<int>(buffer.GetFill()))) {
    // A wave file keeps what reached the disk and is completed; other
    // encoders remove a file they could not write whole.
    m_failedPath = m_current.GetPath();
    m_failedFrames = m_fileFrames;
    CloseEncoder();
    if (GetFileAttributes(m_current.GetPath()) != INVALID_FILE_ATTRIBUTES)
      CompleteFinishedFile();
    else
      m_failedFrames = 0;
    return kWriteFailed;
  }
  m_fileFrames += buffer.GetFill();
  if (!buffer.IsClosing()) return kOk;
  if (!CloseEncoder()) {
    m_failedPath = m_current.GetPath();
    return kWriteFailed;
  }
  CompleteFinishedFile();
  m_fileFrames = 0;
  CFileInfo next;
  TEncoderSettings settings = m_currentSettings;
  if (buffer.IsAutomaticCut()) {
    // The next part of a full file keeps its tags and format.
    next.CopyFrom(m_current);
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof path, "%s", m_firstPath.c_str());
    MakeUniqueFileName(path);
    next.SetPath(path);
  } else {
    // A cut asked for uses its next file once.
    next.CopyFrom(m_next);
    settings = m_nextSettings;
    m_next = CFileInfo();
  }
  m_encoder = OpenEncoder(next, settings);
  if (!m_encoder) {
    m_failedPath = next.GetPath();
    return kNextFileFailed;
  }
  m_current.CopyFrom(next);
  m_currentSettings = settings;
  return kOk;
}
