#pragma once
// The program's write-protection questions (a protected volume, missing
// rights, read-only and system files). Until the program's information box
// exists they are asked through the file model's question interface; for
// several files the answers "to all" come back as the ids below.

#include "foundation/ini/IWriteProtHandlerUI.h"

class CWriteProtHandlerTessoUI : public IWriteProtHandlerUI {
 public:
  static constexpr int IdIgnoreAll = 0x101;
  static constexpr int IdYesAll = 0x102;
  static constexpr int IdNoAll = 0x103;

  bool LiftVolumeProtection(LPCSTR driveRoot, BOOL batch, BOOL& skipAll, BOOL& cancelled) override;
  bool FolderRights(LPCSTR path, BOOL batch, BOOL& skipAll, BOOL& cancelled) override;
  bool ReadOnlyAttribute(LPCSTR path, BOOL batch, BOOL& noToAll, BOOL& yesToAll, BOOL& cancelled) override;
  bool SystemAttribute(LPCSTR path, BOOL batch, BOOL& noToAll, BOOL& yesToAll, BOOL& cancelled) override;
};

// The one instance that writers with a user interface use.
CWriteProtHandlerTessoUI& TheWriteProtHandlerUI();
