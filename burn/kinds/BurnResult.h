#pragma once
// Result codes of a burn, shared by the disc project, the recording engine
// and the start-burning sequence.

enum BurnResult : int {
  BURN_OK = 0,
  BURN_ERR_WRITE = 1,
  BURN_ERR_IMAGE = 2,
  BURN_ERR_MOUNT = 3,
  BURN_ERR_FINALISE = 4,
  BURN_ERR_JUKEBOX = 5,
  BURN_ERR_CREATE_FOLDER = 6,
  BURN_ERR_ADD_FILES = 7,
  BURN_ERR_CREATE_FILE = 8,
  BURN_ERR_INTERNAL = 9,
  BURN_ERR_PROJECT = 10,
  BURN_ERR_PLAYLIST = 11,
  BURN_ERR_NO_RECORDER = 12,
  BURN_ERR_INIT = 13,
  BURN_ERR_MEMORY = 14,
  BURN_ERR_EXPORT = 15,
  BURN_ERR_OPEN_RECORDER = 16,
  BURN_ERR_SPEED = 17,
  BURN_ERR_LOAD = 18,
  BURN_ERR_LOAD2 = 19,
  // A simulation that succeeded: nothing was written, so it never counts as
  // a burned disc.
  BURN_SIMULATION_ONLY = 20,
};

// The string id of a result's message, 0 for a code without one.
inline int GetBurnErrorMessageId(int code) {
  if (code >= 0 && code <= 15) return 33490 + code;
  if (code == 16) return 62315;
  if (code == 17) return 62316;
  if (code == 18 || code == 19) return 62379;
  return 0;
}
