#pragma once
// One device plug-in library as the program holds it: loads the library
// from the program's folder, runs the version handshake, keeps the
// plug-in's device manager and forwards to it. When its last reference
// goes, the library is unloaded at once or, while objects of the plug-in
// still live, parked in the removal map and retried every 4 seconds.
//
// Unlike the system it follows, a library is never freed while the
// plug-in refuses: at the end of the program such a library stays mapped
// (its code may still run for an object someone holds) and the log says so.

#include <atomic>
#include <string>

#include "plugins/IRvP_WmDevice/IRvPDeviceManager.h"
#include "platform/base/WinTypes.h"

class CRvPExtern : public IRvPDeviceManager {
 public:
  static constexpr UINT kRemovalPeriodMilliseconds = 4000;
  static constexpr UINT kVersionConflictMessage = 62836;

  // `fileName` is a bare file name in the program's folder; a name with a
  // folder, a drive or ".." loads nothing.
  explicit CRvPExtern(const char* fileName);
  CRvPExtern(const CRvPExtern&) = delete;
  CRvPExtern& operator=(const CRvPExtern&) = delete;
  ~CRvPExtern() override;

  LONG AddRef() override;
  LONG Release() override;
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override;
  IRvPDeviceEnum* EnumDevices(int32_t flags) override;
  int32_t GetDevice(IRvPDevice** out, const char* canonicalName) override;
  virtual void SetMark() { m_mark = 1; }

  void Load();
  // 1 when the library is gone (or never was), 0 while the plug-in refuses.
  int Unload();
  void ReleaseManager(bool unload);
  void StartRemovalTimer();

  bool IsLoaded() const { return m_library != nullptr; }
  bool HasDeviceManager() const { return m_manager != nullptr; }
  const std::string& GetFileName() const { return m_fileName; }
  UINT_PTR GetRemovalTimer() const { return m_removalTimer; }
  // The removal map's timer procedure finds its record by this id.
  void OnRemovalTimer();

  // The folder plug-ins are taken from, in drive form, ending in a backslash.
  static std::string ProgramFolder();

  // Who hears of a refused handshake; the program shows message 62836.
  using VersionConflictHandler = void (*)(const char* fileName);
  static void SetVersionConflictHandler(VersionConflictHandler handler);

 private:
  void FailLoad();

  std::atomic<LONG> m_references{0};
  HMODULE m_library = nullptr;
  IRvPDeviceManager* m_manager = nullptr;
  std::string m_fileName;
  int32_t m_mark = 0;
  UINT_PTR m_removalTimer = 0;
};
