/*
 * Holds the state that MP3 encoders share between opening and tagging. Open records the path, tags
 * and PCM format, and WriteTags later applies those tags to the file at that path, so it must run
 * once the file is in place.
 */
#include "audio/encoders/CMP3Encoder.h"

#include "files/manager/WriteID3Tags.h"

BOOL CMP3Encoder::Open(LPCSTR path, CFileInfo* tags, BYTE*, const WAVEFORMATEX* format) {
  m_byteCount = 0;
  // A missing argument also clears m_hasTags, which turns a later WriteTags into a successful
  // no-op.
  if (!path || !tags || !format) {
    m_path.Empty();
    m_hasTags = false;
    m_sampleRate = 44100;
    m_bitsPerSample = 16;
    m_channels = 2;
    return FALSE;
  }
  m_path = path;
  m_tags = *tags;
  m_hasTags = true;
  m_sampleRate = format->nSamplesPerSec;
  m_bitsPerSample = format->wBitsPerSample;
  m_channels = format->nChannels;
  return TRUE;
}

void CMP3Encoder::CountBytes(const void* data, DWORD bytes) {
  if (data) m_byteCount += bytes;
}

bool CMP3Encoder::WriteTags() {
  if (!m_hasTags || !(m_tags.GetTagFlags() & (CContentInfo::HasTitle | CContentInfo::HasArtist |
                                                 CContentInfo::HasAlbum | CContentInfo::HasComment |
                                                 CContentInfo::HasDate | CContentInfo::HasGenre |
                                                 CContentInfo::HasTrack)))
    return true;
  // The flags and path are changed on a copy, so m_tags stays as given.
  CFileInfo record(m_tags);
  record.m_stateA &= static_cast<WORD>(~(CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked));
  record.SetPath(m_path);
  return WriteID3Tags(&record);
}
