#pragma once
// What the service client asks of the program, answered by one object for
// the whole run: the service resources (brands) the service offers with
// the user's choice among them, the product text, the resource name the
// accounts are kept under, and the progress reports of long operations
// with the way to cancel them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct TWLBResource {
  std::string name;     // the key, at most 256 bytes
  std::string display;  // at most 256 bytes
};

class CWLBImpersonation {
 public:
  static constexpr const char* kDefaultResourceName = "tavik";
  // Last-error codes of the resource operations.
  enum : int { kOk = 0, kOutOfRange = 1, kNoMemory = 2, kEmptyList = 3, kListPresent = 4, kNoList = 5,
               kNoCommand = 6, kNoClient = 7 };
  static constexpr size_t kProductInfoSize = 128;

  // `saveSelection` keeps the selected resource's name ("Options"/
  // "MultiWLBSelect"); `productInfo` gives the program's product text.
  CWLBImpersonation(std::function<void(const std::string&)> saveSelection, std::function<std::string()> productInfo);
  ~CWLBImpersonation();

  // The client's hand-over: drops the old list (saving its selection) and
  // stores the new one. S_OK, or E_NOTIMPL when nothing was stored.
  HRESULT SetResources(const std::vector<TWLBResource>& list);
  bool SetResourceList(const std::vector<TWLBResource>& list, const char* preferred);
  void ReleaseResources();
  // Selects the first resource named `saved` exactly; false when none is.
  bool SelectByName(const std::string& saved);
  void SetPreferredName(const std::string& name) { m_preferred = name.substr(0, 256); }

  int FirstResource(std::string* display, std::string* name);
  int NextResource(std::string* display, std::string* name);
  int GetSelectedResource(std::string* display, std::string* name);
  int GetResourceCount() const { return static_cast<int>(m_resources.size()); }
  bool SetResourceCommand(unsigned index, int id);
  bool SelectResourceByCommand(int id);
  std::string GetResourceNameString() const;
  int GetLastError() const { return m_lastError; }

  // `info` holds kProductInfoSize bytes.
  HRESULT GetProductInfo(char* info);
  HRESULT GetResourceName(char* buffer, unsigned length);
  // S_OK to go on; the registered reporter's answer otherwise.
  HRESULT ReportProgress(unsigned percent);
  // A reporter answers non-zero to cancel; null removes it.
  void SetProgressReporter(std::function<int(unsigned)> reporter) { m_reporter = std::move(reporter); }
  bool Cancelled() const { return m_cancelled; }
  void ClearCancelled() { m_cancelled = false; }

  int m_firstCommand = 0;
  int m_lastCommand = 0;

 private:
  struct Stored {
    TWLBResource resource;
    int command = 0;
  };

  std::function<void(const std::string&)> m_saveSelection;
  std::function<std::string()> m_productInfo;
  std::function<int(unsigned)> m_reporter;
  std::vector<Stored> m_resources;
  bool m_present = false;
  size_t m_next = 0;
  int m_selected = -1;
  int m_lastError = kOk;
  bool m_cancelled = false;
  std::string m_preferred;
};
