#pragma once
// How a host describes one topic of an assistant panel.

#include "platform/base/CString.h"

class CWnd;

struct CRV_AssistantTopicInfo {
  int id = -1;               // the host's key of the topic
  CString caption;           // button text
  int extent = -1;           // content extent when open; -1: the hosted window's, or integer parameter 0
  BYTE open = 1;             // 0 creates the topic collapsed
  BYTE fill = 0;             // nonzero: the topic takes the extent the view leaves free
  BYTE followSize = 0;       // nonzero: the hosted window takes the content page's size
  CWnd* window = nullptr;    // the host's window shown in the content area
  int buttonId = -1;         // control id of the topic button
};
