/*
 * Ties one path and kind to the pair of cache files that CRVC3Manager hands out, and passes each
 * request on with that path and kind. The pair is held by one counted reference, taken in the
 * constructor or handed over by Rebind, and given back in the destructor.
 */
#include "thumbs/rvc3/CRVC3EntryBase.h"

#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Files.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/rvc3/RVC3Usage.h"

CRVC3EntryBase::CRVC3EntryBase(const RvOSAL::RvPath& path, int kind, UINT driveType, DWORD serial)
    : m_kind(kind), m_driveType(driveType), m_serial(serial), m_path(path) {
  if (path.IsEmpty()) return;
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::BaseLock));
  m_files = CRVC3Manager::GetInstance()->GetFiles(path, driveType, serial);
}

CRVC3EntryBase::~CRVC3EntryBase() {
  if (m_files) m_files->Release();
}

int CRVC3EntryBase::GetLength(uint64_t& length) {
  length = 0;
  return m_files ? m_files->GetObjectLength(m_path, m_kind, length) : CRVC3File::kNotUsable;
}

int CRVC3EntryBase::GetTime(FILETIME& time) {
  return m_files ? m_files->GetObjectTime(m_path, m_kind, time) : CRVC3File::kNotUsable;
}

int CRVC3EntryBase::GetSourceSize(uint64_t& size) {
  size = 0;
  return m_files ? m_files->GetObjectSourceSize(m_path, m_kind, size) : CRVC3File::kNotUsable;
}

int CRVC3EntryBase::Read(void* buffer, uint64_t& length, uint64_t skip) {
  return m_files ? m_files->ReadObject(m_path, buffer, m_kind, length, skip) : CRVC3File::kNotUsable;
}

int CRVC3EntryBase::Write(const void* data, uint64_t length, uint64_t sourceSize, const FILETIME* sourceTime,
                          uint64_t position) {
  return m_files ? m_files->WriteObject(m_path, data, m_kind, length, sourceSize, sourceTime, position)
                 : CRVC3File::kNotUsable;
}

// The old pair is released and the new one stored without AddRef. Rebinding to the pair already
// held works too: the caller's added reference keeps it alive across the Release.
void CRVC3EntryBase::Rebind(const RvOSAL::RvPath& path, int kind, UINT driveType, DWORD serial, CRVC3Files* files) {
  m_path = path;
  m_kind = kind;
  m_driveType = driveType;
  m_serial = serial;
  if (m_files) m_files->Release();
  m_files = files;
}
