#pragma once
// Every database failure that reaches the user goes through here: the code
// becomes a message, a report file with the program's identity, the message
// and the connection's last error text is written, and the error dialog is
// shown (on the GUI thread; a worker does not wait for it). Within one
// batch (CMultiReq) a message is shown once; the user can silence a code
// until the program ends.

#include <cstdint>

class CMultiReq;

void ShowDatabaseErrorReport(uint32_t code, CMultiReq* collector, const char* text);
