#pragma once
// The data exchange functions a dialog's DoDataExchange calls: each moves
// one value between a control and a member in the direction of the
// exchange, and the checks stop a saving exchange at the first value that
// fails (CDataExchange::Fail).

#include "platform/base/CString.h"
#include "platform/mfc/CDataExchange.h"

class CWnd;

// Binds the control object to the dialog's control `id` (subclassing it) once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);  // DWORD as well
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// `id` is the first radio button of a group that runs to the next WS_GROUP;
// the value is the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max);
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double min, double max);
