#pragma once

#include <QList>
#include <QString>

#include <optional>

// The ice and weather values of one segment as an archived task holds them
// in its l_segment text; a value the text does not give is left unset.
struct ArchivedSegmentValues
{
    std::optional<double> Vv;
    std::optional<double> Ang;
    std::optional<double> Lgu;
    std::optional<double> bg;
    std::optional<double> gamma;
    std::optional<double> T;
};

// Decodes "id:Vv;Ang;Lgu;bg;gamma;T;|" per segment. The parts between "|"
// minus one are the segments (an empty text gives none), matched to the
// line's segments by position.
QList<ArchivedSegmentValues> parseArchivedSegments(const QString &text);
