/*
 * Answers the handshake's queries; an output pointer may be null and is then skipped, and the
 * credentials query clears the others before it refuses.
 */
#include "plugins/IRvP_WmDevice/CRvPIdentity.h"

int32_t CRvPIdentity::GetVersion(uint32_t* version, const char** name) {
  if (version) *version = m_version;
  if (name) *name = kRvPIdentityName;
  return RVP_OK;
}

int32_t CRvPIdentity::GetChannelCredentials(const BYTE** certificate, int32_t* certificateLength, const BYTE** key,
                                            int32_t* keyLength) {
  if (certificate) *certificate = nullptr;
  if (certificateLength) *certificateLength = 0;
  if (key) *key = nullptr;
  if (keyLength) *keyLength = 0;
  return RVP_NOT_SUPPORTED;
}
