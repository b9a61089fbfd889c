#pragma once
// Camera RAW pictures for the whole program: the RAW importer goes to the
// front of the importer list (a DNG is a TIFF too, and the general importer
// would show only its first page), and the file lists get their RAW options
// command. Called once at start, before any picture is read.

void RegisterRawImport();
