#pragma once
// Every source of photos attached to the computer, each with a stable id,
// and the lookup of a source by that id after a device or drive event.

#include <memory>
#include <vector>

#include "acquire/devices/CAcquisitionModuleHolder.h"
#include "acquire/devices/CCameraInfo.h"
#include "acquire/devices/IPortableSources.h"

class CCameraDeviceList {
 public:
  CCameraDeviceList() = default;
  // `portables`: the phones and players to list (tests); the program's
  // registered device list otherwise.
  explicit CCameraDeviceList(std::unique_ptr<IPortableSources> portables);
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
  // A phone or player that is also a listed storage medium (its name ends
  // in that drive, "Phone (E:)") is listed once, as the medium.
  void EnumeratePortableDevices();

  CAcquisitionModuleHolder& Module() { return m_module; }
  // Null when no device list is registered.
  IPortableSources* Portables();
  bool IsComplete() const { return m_complete; }
  void SetComplete(bool complete) { m_complete = complete; }

 private:
  std::vector<CCameraInfoPtr> m_entries;
  CAcquisitionModuleHolder m_module;
  std::unique_ptr<IPortableSources> m_portables;
  bool m_portablesMade = false;
  bool m_complete = false;
};
