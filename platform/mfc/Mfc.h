#pragma once
// The class library as the program uses it.

#include "platform/mfc/AfxThreadState.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CCmdTarget.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CRgn.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWindowDC.h"
#include "platform/mfc/CWnd.h"
