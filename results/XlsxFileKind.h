#pragma once

#include <QByteArray>
#include <QString>

// Why a file that opens as no zip archive is no .xlsx workbook, in Russian:
// an Excel 97-2003 workbook, a workbook encrypted with a password (both are
// compound files of the older Office format), a damaged archive or something else.
QString whyNoWorkbookPackage(const QByteArray &file);
