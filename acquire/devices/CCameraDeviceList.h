#pragma once
// Every source of photos attached to the computer, each with a stable id,
// and the lookup of a source by that id after a device or drive event.

#include <vector>

#include "acquire/devices/CAcquisitionModuleHolder.h"
#include "acquire/devices/CCameraInfo.h"

class CCameraDeviceList {
 public:
  CCameraDeviceList() = default;
  virtual ~CCameraDeviceList();
  CCameraDeviceList(const CCameraDeviceList&) = delete;
  CCameraDeviceList& operator=(const CCameraDeviceList&) = delete;

  int Enumerate(bool all);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  CCameraInfoPtr GetAt(int index) const;
  CCameraInfoPtr FindById(const char* id);
  void Remove(CCameraInfoPtr& source);
  void RemoveKind(int kind);
  void RemoveAll() { m_entries.clear(); }

  void EnumerateAcquisitionCameras();
  void EnumerateStorageMedia();
  // Portable devices have no device list here yet: none are listed.
  void EnumeratePortableDevices();

  CAcquisitionModuleHolder& Module() { return m_module; }
  bool IsComplete() const { return m_complete; }
  void SetComplete(bool complete) { m_complete = complete; }

 private:
  std::vector<CCameraInfoPtr> m_entries;
  CAcquisitionModuleHolder m_module;
  bool m_complete = false;
};
