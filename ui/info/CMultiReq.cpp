#include "ui/info/CMultiReq.h"

#include "platform/user/User.h"

CMultiReq::~CMultiReq() {
  if (!m_message.IsEmpty()) MessageBox(nullptr, m_message, nullptr, m_messageType);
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
