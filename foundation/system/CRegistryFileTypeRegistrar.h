#pragma once
// Registers the program as handler of file types the way this desktop keeps
// them. A program identifier becomes a desktop entry of that name (under
// $XDG_DATA_HOME/applications), described by the identifier's description;
// each verb becomes an action of the entry with its menu text, running the
// program with the file. The identifier handles the MIME type of each of its
// extensions; an extension that no MIME database knows gets a type of the
// program's own. The extension's owner is the type's default application:
// it is taken over only when nobody else has it, or when forced.

#include <string>

#include "foundation/system/CFileTypeRegistrar.h"

class CRegistryFileTypeRegistrar : public CFileTypeRegistrar {
 public:
  CRegistryFileTypeRegistrar() = default;
  // Tells the desktop once that associations changed, when anything was
  // registered.
  ~CRegistryFileTypeRegistrar() override;
  CRegistryFileTypeRegistrar(const CRegistryFileTypeRegistrar&) = delete;
  CRegistryFileTypeRegistrar& operator=(const CRegistryFileTypeRegistrar&) = delete;

  BOOL UsesNewAssociations() override { return FALSE; }
  BOOL Initialize() override { return TRUE; }
  BOOL IsUsable() override { return TRUE; }

  // The program path is in drive form. True when the registration
  // succeeded, also when the extension stays with another owner.
  BOOL RegisterVerb(LPCSTR progId, LPCSTR description, LPCSTR extension, LPCSTR verb, LPCSTR verbText,
                    LPCSTR programPath, BOOL force);

  // Whether a verb was registered (the desktop is told at the end).
  BOOL HasRegistered() const { return m_bChanged; }

  // The Exec value that runs the program (drive form) with `switchName`,
  // when not empty, and the file as its last argument.
  static bool MakeExecLine(const std::string& programPath, const std::string& switchName, std::string& exec);

 private:
  HRESULT Register(LPCSTR progId, LPCSTR description, LPCSTR extension, LPCSTR verb, LPCSTR verbText,
                   LPCSTR programPath, BOOL force);

  BOOL m_bChanged = FALSE;
};
