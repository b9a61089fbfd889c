#pragma once
// The program's scanner connection: the scanner chosen with "Select
// source", a page scanned with "Scan" (off the window's thread) and saved as
// a picture, named and placed in the settings dialog or, with automatic
// naming on, in the folder of the last scan (the photo folder at first) in
// the last format.

#include <mutex>
#include <string>
#include <vector>

#include "platform/devices/SaneScanner.h"

class CWnd;

class CTessoTwain {
 public:
  CTessoTwain() = default;

  // The scanners to choose from, then the chosen one; false when there is
  // none or the choice was cancelled.
  bool SelectSource(CWnd* parent);
  // The chosen scanner, else the first one found; false when there is none.
  // Looking for scanners can take seconds: not on the window's thread.
  bool GetSourceName(std::string& name);
  // The scanner chosen or found so far, without looking; empty for none.
  std::string KnownSourceName() const;
  // Asks how to scan (as the last scan, at first as the scanner does), scans
  // the page or every page of a feeder and saves each; the last saved
  // file's path, empty when nothing was saved (the reason was shown).
  std::string Acquire(CWnd* parent);
  // Scans with `settings` without asking and saves each page as SavePage.
  std::string ScanAndSave(const std::string& source, const platform::ScanSettings& settings, CWnd* parent);

  bool IsAutomatic() const { return m_automatic; }
  void SetAutomatic(bool automatic) { m_automatic = automatic; }
  void SetLastFolder(const std::string& folder) { m_lastFolder = folder; }

  // Saves the page as the settings (or automatic naming) say. A page the
  // format cannot take is kept as a BMP file in the temporary folder and
  // the user is told; `kept` then names it.
  std::string SavePage(const platform::ScannedPage& page, CWnd* parent, std::string* kept = nullptr);

 private:
  mutable std::mutex m_sourceLock;
  std::string m_source;
  bool m_automatic = false;
  std::string m_lastFolder;
  std::string m_lastFormat;
  // The choices of the last scan of this run.
  platform::ScanSettings m_lastSettings;
};

// A 24-bit bottom-up DIB with its header in front.
std::vector<unsigned char> PageToPackedDib(const platform::ScannedPage& page);

// Registers scanning for the main window's File menu.
void RegisterScanning();
