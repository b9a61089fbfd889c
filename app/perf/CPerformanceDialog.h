#pragma once
// The developer's window that lists every registered performance meter with
// its latest report, refreshed once per second, and shows the machine's CPU
// usage in its caption. Meters can be sorted by group or by thread and
// filtered by group; the choices are kept in the program settings, section
// "PerformanceMeter". One instance per process, made on first use (first
// meter or first toggle) and deleted when the application closes.
//
// Meters register from any thread under the window's lock; the window itself
// belongs to the GUI thread and reads the reports without further locking.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/sysinfo/CCpuUsageMeter.h"
#include "foundation/config/CSingleton.h"
#include "platform/mfc/CDialog.h"

class CAsynchPerformanceMeter;

class CPerformanceDialog : public CDialog, public CSingleton<CPerformanceDialog> {
 public:
  static constexpr UINT kTemplateId = 680;
  static constexpr UINT kMenuId = 705;
  static constexpr UINT_PTR kTimerId = 0;
  // Flag bits, persisted as "Flags".
  static constexpr int kActiveOnly = 0x2;
  static constexpr int kSortByGroup = 0x4;
  static constexpr int kSortByThread = 0x8;
  static constexpr int kMainMetersOnly = 0x10;
  static constexpr int kThreadTiming = 0x20;
  // Menu commands.
  static constexpr UINT kCmdSortByGroup = 32866;
  static constexpr UINT kCmdUnsorted = 32869;
  static constexpr UINT kCmdActiveOnly = 32870;
  static constexpr UINT kCmdSortByThread = 32871;
  static constexpr UINT kCmdMainMetersOnly = 32874;
  static constexpr UINT kCmdThreadTiming = 32909;
  static constexpr UINT kCmdGroups = 64126;
  static constexpr UINT kCmdFirstGroup = 13000;
  static constexpr UINT kCmdAllowAll = 13200;
  static constexpr UINT kCmdAllowNone = 13201;

  CPerformanceDialog();
  ~CPerformanceDialog() override;

  void AddMeter(CAsynchPerformanceMeter* meter);
  void RemoveMeter(CAsynchPerformanceMeter* meter);
  // Opens the window when there is none, then hides or shows it.
  void ToggleVisible();
  BOOL Open();
  void Refresh();
  void UpdateView();
  void ShowMeter(CAsynchPerformanceMeter* meter, HWND row);
  // Appends the state to `fileName`, or without a name to
  // "Profil_<yyyy>_<mm>_<dd>.log" in the common configuration folder.
  void Dump(const char* fileName);
  // What happens when the context menu closes: the section is written anew.
  void SaveMenuChoices();

  int GetFlags() const { return m_flags; }
  int GetDisplayRows() const { return m_displayRows; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  HWND GetRow(int index) const { return m_rows[static_cast<size_t>(index)]; }
  bool IsGroupAllowed(const std::string& group) const;
  size_t GetMeterCount();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnTick();
  void OnSized(int height);
  void OnCommandId(UINT id);
  void OnContextMenu(int x, int y);
  void OnDestroyed();
  void AddRows(int clientHeight);
  void UpdateScrollBar();
  double CpuUsage();

  int m_width = 600;
  int m_rowHeight = 18;
  bool m_shown = false;
  int m_refreshPeriod = 1000;
  HFONT m_font = nullptr;
  int m_flags = 2;
  CCpuUsageMeter m_cpu;
  std::map<std::string, int> m_groups;  // group name -> allowed
  std::vector<CAsynchPerformanceMeter*> m_meters;
  std::recursive_mutex m_lock;
  std::vector<CAsynchPerformanceMeter*> m_display;
  int m_displayRows = 0;
  std::vector<HWND> m_rows;
};
