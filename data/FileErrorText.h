#pragma once

#include <QString>

// Why a file could not be read or written, in Russian, from the system's
// error number (errno) of the call that failed: a full disk, no right to the
// folder, a missing file ... Other numbers give the system's own text.
QString fileErrorText(int errorNumber);
