/*
 * Answers a plug-in's questions about the program from the inherited identity; each out pointer of
 * GetVersion may be null.
 */
#include "export/devices/CRvPAppInfo.h"

int32_t CRvPAppInfo::GetVersion(uint32_t* version, const char** name) {
  if (version) *version = m_version;
  if (name) *name = kRvPIdentityName;
  return RVP_OK;
}

int32_t CRvPAppInfo::GetChannelCredentials(const BYTE** certificate, int32_t* certificateLength, const BYTE** key,
                                           int32_t* keyLength) {
  return NoChannelCredentials(certificate, certificateLength, key, keyLength);
}
