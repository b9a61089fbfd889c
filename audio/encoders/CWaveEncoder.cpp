#include "audio/encoders/CWaveEncoder.h"

#include <vector>

#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/TEncoderSettings.h"

namespace {

constexpr ULONGLONG kLargestFile = 0xFFFFFFFFull;

void Put32(std::vector<BYTE>& out, DWORD value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void PutTag(std::vector<BYTE>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

CWaveEncoder::~CWaveEncoder() { Close(); }

BOOL CWaveEncoder::Open(LPCSTR path, CFileInfo*, BYTE*, const WAVEFORMATEX* format) {
  Close();
  if (!path || !format) return FALSE;
  const DWORD formatSize = 18u + format->cbSize;
  std::vector<BYTE> head;
  PutTag(head, "RIFF");
  Put32(head, 0);
  PutTag(head, "WAVE");
  PutTag(head, "fmt ");
  Put32(head, formatSize);
  const auto* bytes = reinterpret_cast<const BYTE*>(format);
  head.insert(head.end(), bytes, bytes + formatSize);
  PutTag(head, "data");
  Put32(head, 0);
  m_failed = false;
  m_blockAlign = format->nBlockAlign ? format->nBlockAlign : 1;
  m_dataStart = static_cast<DWORD>(head.size());
  if (!m_file.Create(path) || !m_file.Write(head.data(), static_cast<DWORD>(head.size()))) {
    m_file.Discard();
    return FALSE;
  }
  return TRUE;
}

BOOL CWaveEncoder::Write(const void* data, DWORD bytes) {
  if (!m_file.IsCreated() || m_failed) return FALSE;
  if (!data || !bytes) return TRUE;
  // A RIFF file cannot describe 4 GiB or more: a block that would pass it
  // is refused whole, and the file stays what it was.
  if (bytes >= kLargestFile - m_file.GetSize()) {
    m_failed = true;
    return FALSE;
  }
  if (!m_file.Write(data, bytes)) {
    // A full disk: what reached the file stays in the recording.
    m_failed = true;
    return FALSE;
  }
  return TRUE;
}

BOOL CWaveEncoder::Close() {
  if (!m_file.IsCreated()) return FALSE;
  DWORD dataSize = m_file.GetSize() - m_dataStart;
  bool ok = true;
  if (m_failed) {
    // After a short write the data ends on whole frames, and evenly, so
    // that the file needs no pad byte the disk may not hold.
    dataSize -= dataSize % m_blockAlign;
    dataSize -= dataSize % 2;
    ok = m_file.Truncate(m_dataStart + dataSize);
  } else if (dataSize % 2 != 0) {
    // RIFF chunks are padded to an even length.
    const BYTE pad = 0;
    ok = m_file.Write(&pad, 1);
  }
  BYTE size[4];
  SetAreaInt(size, 0, static_cast<int32_t>(m_file.GetSize() - 8));
  ok = ok && m_file.WriteAt(4, size, 4);
  SetAreaInt(size, 0, static_cast<int32_t>(dataSize));
  ok = ok && m_file.WriteAt(m_dataStart - 4, size, 4);
  if (!ok) {
    m_file.Discard();
    return FALSE;
  }
  // A file that keeps part of its audio is complete, but the encoding was
  // not: the caller learns it from the failed Write and here.
  return m_file.Commit() && !m_failed ? TRUE : FALSE;
}

DWORD GetWaveEncoderBitRate() { return 1411200; }

void InitWaveEncoderSettings(BYTE* settings) {
  if (!settings) return;
  CEncsSetProc& store = CEncsSetProc::Get();
  if (!store.LoadSettings(kEncoderWave, settings)) store.MarkInUse(kEncoderWave);
}
