#pragma once

#include <QString>

// Status texts of the melting loops; the result window takes any other text for an error.
inline const QString kStatusStart = QStringLiteral("START");
inline const QString kStatusSuccess = QStringLiteral("SUCCESS");
inline const QString kStatusEnd = QStringLiteral("END");
inline const QString kStatusError = QStringLiteral("ERROR");
