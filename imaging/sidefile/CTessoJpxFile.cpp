/*
 * Passes the picture path on to CJpxFile and adds nothing.
 */
#include "imaging/sidefile/CTessoJpxFile.h"

CTessoJpxFile::CTessoJpxFile(const char* picturePath) : CJpxFile(picturePath) {}

CTessoJpxFile::~CTessoJpxFile() = default;
