#pragma once

#include <QString>

// Why a file could not be read, in Russian, for an error number of the
// system (errno): a missing file, no right to read it, a folder in its place;
// other numbers as fileWriteErrorText says them.
QString fileReadErrorText(int error);
