/*
 * Registers the formats during static initialisation; Windows gives programs registering the same
 * name the same number.
 */
#include "ui/clipboard/ClipboardFormats.h"

#include "platform/user/User.h"

const UINT CF_TESSO_QZFILEINFO = RegisterClipboardFormat("tesso QZFileInfo");
const UINT CF_TESSO_PLAYLISTENTRY = RegisterClipboardFormat("tesso PLAYLISTENTRY");
const UINT CF_TESSO_WEBRADIO = RegisterClipboardFormat("tesso WebRadio");
