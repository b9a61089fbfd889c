#include "app/shortcuts/CActionRoutableSel.h"

#include "app/shortcuts/IMainWindowCommands.h"

void CActionRoutableSel::Execute(int mode, HWND) {
  if (!(mode & (KeyPressed | KeyRepeated))) return;
  if (IMainWindowCommands* mainWindow = IMainWindowCommands::s_current)
    mainWindow->OnListKey(m_navigationKey, m_argument, mode == KeyRepeated);
}
