#pragma once
// Holds a reference to a drive and the drive's lock for as long as it
// points at it.

template <typename T>
class CLockedDrivePtr {
 public:
  CLockedDrivePtr() = default;
  explicit CLockedDrivePtr(T* drive) : m_drive(drive) {
    if (m_drive) {
      m_drive->AddRef();
      m_drive->Lock();
    }
  }
  CLockedDrivePtr(const CLockedDrivePtr&) = delete;
  CLockedDrivePtr& operator=(const CLockedDrivePtr&) = delete;
  virtual ~CLockedDrivePtr() { Assign(nullptr); }

  // Leaves the old drive's lock, then takes the new drive's.
  CLockedDrivePtr& operator=(T* drive) {
    Assign(drive);
    return *this;
  }

  T* operator->() const { return m_drive; }
  T* Get() const { return m_drive; }
  explicit operator bool() const { return m_drive != nullptr; }

 private:
  void Assign(T* drive) {
    T* old = m_drive;
    if (old) old->Unlock();
    if (drive) drive->AddRef();
    m_drive = drive;
    if (old) old->Release();
    if (m_drive) m_drive->Lock();
  }

  T* m_drive = nullptr;
};
