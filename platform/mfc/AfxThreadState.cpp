/*
 * Each thread gets its own state, made on its first call.
 */
#include "platform/mfc/AfxThreadState.h"

_AFX_THREAD_STATE* AfxGetThreadState() {
  thread_local _AFX_THREAD_STATE state;
  return &state;
}
