#pragma once
// "Create panorama..." as the file lists' menus offer it for the selected
// photos. The export subsystem registers it at start; while none is
// registered the command does nothing.

#include <string>

class CFileInfoArray;
class CWnd;

class IPanoramaCreator {
 public:
  virtual ~IPanoramaCreator() = default;
  // Modal; the pictures among `records` are offered, which stay the caller's.
  // The panorama's path once it was made; empty when it was not (no
  // pictures, cancelled, failed).
  virtual std::string Run(const CFileInfoArray& records, CWnd* parent) = 0;
};

// Null until registered; not owned.
IPanoramaCreator* GetPanoramaCreator();
void SetPanoramaCreator(IPanoramaCreator* creator);
