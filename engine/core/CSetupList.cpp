/*
 * Lists the setup files of a mode's folder and moves a current index through them, by hand or when
 * an interval has passed. Next and Previous both end in Step, which also decides when the
 * automatic cycling stops and resumes. Times come from the caller, which has to ask IsAutomaticDue
 * and then step itself; nothing here runs on its own.
 */
#include "engine/core/CSetupList.h"

#include "foundation/paths/SortedFileList.h"

const char* CSetupList::GetModeFolder(int mode) {
  switch (mode) {
    case kVideoFile:
      return "VazazOR\\Movies\\";
    case kVideoIn:
      return "VazazOR\\VideoIn\\";
    case kVisualizer:
      return "Visuals\\";
    case kInternet:
      return "VazazOR\\Internet\\";
    case kSlideshow:
      return "VazazOR\\SlideShow\\";
    case kMovie:
      return "VazazOR\\QZMovies\\";
    case kFixed:
      return "Visuals\\Fixed\\";
    default:
      return nullptr;
  }
}

std::string CSetupList::CutName(const std::string& songName) {
  std::string name = songName;
  if (const size_t slash = name.find_last_of('\\'); slash != std::string::npos) name.erase(0, slash + 1);
  // "Visuals\03_Blue.vis" becomes "Blue". Without a dot the name returns here with its prefix, so
  // "03_Blue" stays whole.
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return name;
  name.erase(dot);
  if (const size_t underscore = name.find('_'); underscore != std::string::npos) name.erase(0, underscore + 1);
  return name;
}

void CSetupList::Build(const std::string& programFolder, int mode) {
  m_paths.clear();
  m_programFolder = programFolder;
  m_mode = mode;
  const char* modeFolder = GetModeFolder(mode);
  if (!modeFolder || programFolder.empty()) return;
  m_paths = RvOSAL::ListFilesSorted(programFolder + modeFolder, "*.vis");
}

std::string CSetupList::Select(int index) {
  if (index < 0 || index >= static_cast<int>(m_paths.size())) return std::string();
  m_index = index;
  return m_paths[static_cast<size_t>(index)];
}

void CSetupList::SetAutomatic(bool on, DWORD now) {
  m_automatic = on;
  m_automaticStart = now;
  if (on) m_interruptedAt = -1;
}

bool CSetupList::IsAutomaticDue(DWORD now) const {
  // The unsigned subtraction stays right when the tick count wraps past zero.
  return m_automatic && now - m_automaticStart >= kAutomaticIntervalMs;
}

std::string CSetupList::Step(int delta, bool manual, DWORD now) {
  if (m_paths.empty()) Build(m_programFolder, m_mode);
  if (m_paths.empty()) return std::string();
  if (manual && m_automatic) {
    m_automatic = false;
    // Only the first manual step gets here, since it switches the cycling off; later ones keep the
    // mark where it was.
    m_interruptedAt = m_index;
  }
  const int count = static_cast<int>(m_paths.size());
  // C++ keeps the sign of a remainder: from 0 back in a list of 5, -1 % 5 is -1, and adding 5
  // gives 4.
  m_index = ((m_index + delta) % count + count) % count;
  // Only the visualisers resume going forward; going back resumes in every
  // mode.
  if (manual && m_index == m_interruptedAt && (delta < 0 || m_mode == kVisualizer)) SetAutomatic(true, now);
  if (!manual) m_automaticStart = now;
  return m_paths[static_cast<size_t>(m_index)];
}

std::string CSetupList::Next(bool manual, DWORD now) { return Step(1, manual, now); }

std::string CSetupList::Previous(bool manual, DWORD now) { return Step(-1, manual, now); }
