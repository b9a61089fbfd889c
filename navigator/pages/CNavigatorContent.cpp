#include "navigator/pages/CNavigatorContent.h"

#include "browser/lists/CTessoBaseListbox.h"

CNavigatorContent::~CNavigatorContent() { DropList(); }

CRV_RVTLCBaseListbox* CNavigatorContent::GetListbox(int listId) { return listId == m_listId ? m_list : nullptr; }

void CNavigatorContent::HoldList(CTessoBaseListbox* list) {
  if (list) list->AddRef();
  CTessoBaseListbox* old = m_list;
  m_list = list;
  if (old) old->Release();
}
