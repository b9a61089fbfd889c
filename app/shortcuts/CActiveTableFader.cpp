#include "app/shortcuts/CActiveTableFader.h"

#include "platform/user/User.h"

void CActiveTableFader::Execute(int mode, HWND window) {
  const bool press = mode & KeyPressed;
  if (!press && !(mode & KeyRepeated)) return;
  if (press) m_value = m_startValue;
  if (HWND target = FindTargetWindow(m_commandId, window))
    PostMessage(target, static_cast<UINT>(m_commandId), static_cast<WPARAM>(m_commandId), m_value);
  if (!press) m_value += m_increment;
}
