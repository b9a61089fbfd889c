/*
 * Ties a listener's registration to its lifetime. Without a CKestruneApp object m_list stays null,
 * and the destructor then has nothing to remove.
 */
#include "app/core/CKestruneApp.h"
#include "app/events/CVideoRefreshListenerAccu.h"
#include "foundation/config/IApplicationObject.h"

CVideoRefreshListener::CVideoRefreshListener() {
  if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) {
    m_list = &app->GetVideoRefreshListeners();
    m_list->AddListener(this);
  }
}

// Listeners live shorter than the application object.
CVideoRefreshListener::~CVideoRefreshListener() {
  if (m_list) m_list->RemoveListener(this);
}
