#pragma once

#include <QByteArray>

// A workbook opens on one sheet; a sheet part whose view still says its tab is
// selected would make Excel open with several sheets grouped. The view lies
// in the sheet's head, before its cells.

// Whether a sheet part, of which the head is enough, has its tab selected.
bool isSheetTabSelected(const QByteArray &sheet);
// The sheet part with its tab not selected; nothing else changes.
QByteArray withSheetTabUnselected(const QByteArray &sheet);
