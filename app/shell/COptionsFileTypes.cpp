/*
 * Serves the options page from the registry handler's extension table. Reading filters the rows
 * and asks the handler about each association; Register stores the viewer choice, makes the
 * checked types the user's defaults and then lets the handler check all associations again.
 */
#include "app/shell/COptionsFileTypes.h"

#include <algorithm>

#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"
#include "platform/base/CRT.h"

namespace {

constexpr char kOptionsFileTypesSection[] = "FILETYPE";

// Only the low byte of the flags decides: 0x0100 alone leaves a row out, 0x0101 takes it in.
bool TakesPart(const TShellFileType& row) { return (row.flags & 0xFF) != 0; }

}  // namespace

std::vector<TFileTypeChoice> COptionsFileTypes::GetChoices() {
  std::vector<TFileTypeChoice> choices;
  for (const TShellFileType& row : m_app.GetRegistryHandler().GetFileTypes())
    if (TakesPart(row)) choices.push_back({row.extension, row.type, row.description});
  return choices;
}

bool COptionsFileTypes::IsAssociated(const TFileTypeChoice& choice) {
  CRegistryHandler& handler = m_app.GetRegistryHandler();
  for (const TShellFileType& row : handler.GetFileTypes()) {
    if (!TakesPart(row) || row.extension != choice.extension) continue;
    BOOL ours = FALSE;
    BOOL userDefault = FALSE;
    // The first matching row decides. Both flags are needed, as CheckAssociation leaves `ours`
    // FALSE when the type is the user default.
    return handler.CheckAssociation(row.progIdName, row.extension, ours, userDefault) && (ours || userDefault);
  }
  return false;
}

BOOL COptionsFileTypes::GetRegisterQuickView() { return m_app.GetRegistryHandler().GetRegisterQuickView(); }

bool COptionsFileTypes::Register(BOOL useViewer, const std::vector<std::pair<std::string, bool>>& boxes) {
  CRegistryHandler& handler = m_app.GetRegistryHandler();
  CRegistryHandler::RegistrarHolder registrar;
  if (!handler.AcquireShellRegistrar(registrar, false)) return false;
  // Set before the loop, since MakeUserDefault and GetProgId pick the viewer or the program by
  // this setting.
  handler.SetRegisterQuickView(useViewer);
  m_app.WriteSettingString(kOptionsFileTypesSection, nullptr, nullptr);
  const std::vector<TShellFileType>& rows = handler.GetFileTypes();
  for (const auto& [extension, checked] : boxes) {
    if (!checked) {
      // A user's choice of the program is undone by the desktop itself here;
      // only older systems of the original platform needed it removed.
      continue;
    }
    for (const TShellFileType& row : rows) {
      if (_stricmp(row.extension.c_str(), extension.c_str()) != 0) continue;
      handler.MakeUserDefault(row);
      m_app.WriteSettingInt(kOptionsFileTypesSection, handler.GetProgId(row, true).c_str(), 1);
      break;
    }
  }
  // Runs after the loop so that it sees the new defaults; false keeps it from asking about types
  // that other programs hold.
  handler.CheckAssociations(false);
  // Choosing file types here is the user's agreement to the program's
  // desktop registration, the camera and disc handlers among it.
  if (std::any_of(boxes.begin(), boxes.end(), [](const auto& box) { return box.second; })) {
    m_app.WriteSettingInt(CRegistryHandler::kDesktopAgreementSection, CRegistryHandler::kDesktopAgreementKey, 1);
    handler.EnsureAutoPlay();
  }
  return true;
}
