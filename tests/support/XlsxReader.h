#pragma once

#include <QJsonObject>
#include <QString>

// Reads a written workbook back through openpyxl. The result holds "sheets"
// (names in order), "active", "selected" (the sheets whose tabs are
// selected), "names" (the defined names as
// "name|localSheetId|formula", sorted), and per sheet "cells" (A1 -> {value, type,
// number_format, bold, size, halign, valign, wrap, fill, border}), "merged",
// "widths", "heights", "images" (anchor cells) and "imageData" (the pictures'
// bytes in base64, in the order of "images").
QJsonObject readXlsx(const QString &path, QString *error = nullptr);

// The package's parts ("parts") and the parts its content types name one by
// one ("typedParts"), both sorted, read through Python's zip module.
QJsonObject readXlsxParts(const QString &path, QString *error = nullptr);
