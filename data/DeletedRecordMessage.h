#pragma once

#include <QString>

// What a window says when the row it saves was deleted meanwhile (its UPDATE
// or DELETE found nothing).
inline QString deletedRecordMessage()
{
    return QStringLiteral("Запись не найдена: она удалена.");
}
