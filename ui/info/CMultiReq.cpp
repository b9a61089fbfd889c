/*
 * Requests are searched in insertion order, so the first value added for an id wins; destruction
 * shows a non-empty message through DoInfoFrameworkMessageBox.
 */
#include "ui/info/CMultiReq.h"

#include "ui/info/InfoMessageBox.h"

CMultiReq::~CMultiReq() {
  if (!m_message.IsEmpty()) DoInfoFrameworkMessageBox(m_message, m_messageType, 0);
}

void CMultiReq::AddRequest(int id, int value) { m_requests.push_back({id, value}); }

bool CMultiReq::FindRequest(int id, int* value) const {
  for (const CRequestID& request : m_requests) {
    if (request.id != id) continue;
    if (value) *value = request.value;
    return true;
  }
  return false;
}
