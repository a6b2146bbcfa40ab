#pragma once

#include "results/XlsxXml.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The texts of a shared-strings part, each as its <si> element.
bool readSharedStrings(const QByteArray &xml, QVector<XlsxXml::Fragment> &strings, QString &reason);

// A report's worksheet made fit for another workbook: its texts stand in the
// cells themselves (inline strings) instead of in the report's shared-strings
// part, and its cell formats get their indexes in the merged styles part
// (cellFormatIndex); a cell without a format gets the report's default one.
bool rewriteReportSheet(const QByteArray &sheet, const QVector<XlsxXml::Fragment> &strings,
                        const QVector<int> &cellFormatIndex, QByteArray &out, QString &reason);
