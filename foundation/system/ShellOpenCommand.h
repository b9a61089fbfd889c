#pragma once
// The program the desktop opens files of an extension with: the default
// application of the extension's MIME type, its desktop entry's Exec line,
// and the program that line starts.

#include <string>

class CString;

// The program part of an open command: a leading quoted name loses its
// quotes; the text is cut before the file's place ("%1" in quotes, else
// %1 or a desktop field code such as %f or %U) and the blank before it;
// $NAME and ${NAME} take the environment's values; a bare name found on
// $PATH becomes its full path.
std::string ProgramOfOpenCommand(const std::string& command);

// `command` receives the Exec line as written, `program` its program
// (Linux path). False, both left as they were, when the extension (".sis")
// has no type, the type no default application, or its entry no command.
bool GetShellOpenCommand(CString& command, CString& program, const char* extension);
