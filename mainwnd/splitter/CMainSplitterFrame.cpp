/*
 * Loads and saves the look and sizes of a two-pane splitter, with the frame's name as the section
 * in both the skin's surface settings and the user's settings. The overloads without arguments
 * fetch the files and hand them to the ones that do the work. Loading sets colour, pictures and
 * pane sizes, recalculates the layout and installs the message forwarder last.
 */
#include "mainwnd/splitter/CMainSplitterFrame.h"

#include <algorithm>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "app/skin/SurfaceIni.h"

CMainSplitterFrame::CMainSplitterFrame(const char* name) : m_name(name ? name : ""), m_forwarder(this) {}

CMainSplitterFrame::~CMainSplitterFrame() = default;

BOOL CMainSplitterFrame::LoadLayout() {
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  return LoadLayout(GetMainSkinPath(), user);
}

BOOL CMainSplitterFrame::SaveLayout() {
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  const BOOL result = SaveLayout(user);
  // The overload that takes the file writes the values into it and leaves the flush to its caller.
  user.Flush();
  return result;
}

BOOL CMainSplitterFrame::LoadLayout(const CString& skinFolder, CRVIniFile& userSettings) {
  CRvSplitter& splitter = GetSplitter();
  const char* section = m_name.GetString();
  const char* folder = skinFolder.GetString();
  int values[4];
  // Without a CenterColor entry the colour stays as it was, which is red on a first load.
  if (GetSurfaceInts(section, "CenterColor", values, folder))
    m_centerColor = RGB(values[0] & 0xFF, values[1] & 0xFF, values[2] & 0xFF);
  splitter.SetFillColor(m_centerColor);
  // Skins are outside input: only a plain file name inside the skin folder.
  auto picture = [&](const char* key, const char* fallback) {
    CString name = GetSurfaceString(section, key, fallback, 260, folder);
    // A name such as C:x.png holds no slash, hence the separate test for a colon.
    if (name.Find('\\') >= 0 || name.Find('/') >= 0 || name.Find(':') >= 0) name = fallback;
    return skinFolder + name;
  };
  splitter.LoadBarPicture(picture("SplitterImage", "Splitter.png"));
  splitter.LoadGripPicture(picture("GrabImage", "SplitGrab.png"));
  const int minLeft = GetSurfaceInts(section, "MinLeft", values, folder) ? values[0] : kDefaultMinLeft;
  const int minRight = GetSurfaceInts(section, "MinRight", values, folder) ? values[0] : kDefaultMinRight;
  // A stored size below the skin's minimum is raised to it: 500 saved with a minimum of 640 gives
  // 640. With nothing stored the pane starts at its minimum.
  const int left = std::max(userSettings.GetInt(section, "CurLeft", minLeft), minLeft);
  const int right = std::max(userSettings.GetInt(section, "CurRight", minRight), minRight);
  splitter.SetPaneInfo(0, left, minLeft);
  splitter.SetPaneInfo(1, right, minRight);
  splitter.RecalcLayout();
  SetMessageHook(&m_forwarder);
  return 1;
}

BOOL CMainSplitterFrame::SaveLayout(CRVIniFile& userSettings) {
  // Both calls put the pane's minimum into the same variable, which is not saved because the
  // minimums belong to the skin.
  int left = 0, right = 0, minimum = 0;
  GetSplitter().GetPaneInfo(0, left, minimum);
  GetSplitter().GetPaneInfo(1, right, minimum);
  // A collapsed splitter keeps the sizes it had before.
  if (GetSplitter().IsCollapsed()) return 1;
  userSettings.WriteInt(m_name, "CurLeft", left);
  userSettings.WriteInt(m_name, "CurRight", right);
  return 1;
}
