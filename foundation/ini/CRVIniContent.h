#pragma once
// The parsed content of one settings file, shared by every handle of the
// process that opened the file (CRVIniFile::CCache::CIniContent). Its own
// recursive lock serialises all access; saving merges with what other
// processes wrote to the file meanwhile, under a lock that all processes of
// the user share, so that two programs writing one file keep each other's
// keys.

#include <atomic>
#include <string>

#include "foundation/ini/CRVIniChangeList.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "foundation/ini/CSecurityAttributes.h"
#include "platform/kernel/Synch.h"

class CRVIniCache;

class CRVIniContent : public CRVIniFileReader {
 public:
  // Flags.
  static constexpr WORD kReadOnly = 1;
  static constexpr WORD kMemoryOnly = 2;
  static constexpr WORD kKept = 4;
  static constexpr WORD kMarkedForPurge = 8;
  // Idle time after which a content without handles may leave the cache.
  static constexpr DWORD kIdleMilliseconds = 30000;

  CRVIniContent(const char* path, CRVIniCache* cache, bool memoryOnly, const SECURITY_ATTRIBUTES* attributes);
  ~CRVIniContent() override;

  LONG AddRef();
  LONG Release();
  // Writes the file when changed: false when read-only, memory-only, or the
  // file could not be written (the content then stays changed).
  bool SaveContent();
  // Before the content leaves the cache: true when nothing is left unsaved.
  // When the write fails the content must stay; it is then no longer marked
  // for purge and counts as used now, so that it is tried again after the
  // idle time instead of at every pass.
  bool SaveBeforeLeaving();

  int WriteString(const char* section, const char* key, const char* value) override;

  void Touch();
  bool IsReadOnly() const { return (m_flags & kReadOnly) != 0; }
  bool IsMemoryOnly() const { return (m_flags & kMemoryOnly) != 0; }
  bool IsKept() const { return (m_flags & kKept) != 0; }
  void SetKeep(bool keep);
  void MarkForPurge() { m_flags |= kMarkedForPurge; }
  bool IsPurgeable(DWORD now) const;
  // Empties the content and deletes its file; true when no file is left.
  bool DeleteContentAndFile();
  void ClearDirty();
  CRITICAL_SECTION* GetLock() { return &m_lock; }
  LONG GetRefCount() const { return m_refs.load(); }

 protected:
  // A memory-only copy carries decoded texts with their line breaks.
  bool KeepsLineBreaks() const override { return IsMemoryOnly(); }

 private:
  bool MergeWithDisk();

  CRITICAL_SECTION m_lock{};
  std::atomic<WORD> m_flags{0};
  CRVIniCache* m_cache;
  CSecurityAttributes m_attributes;
  std::atomic<DWORD> m_lastUse{0};
  std::atomic<LONG> m_refs{0};
  CRVIniChangeList m_changes;
};
