/*
 * Turns a database error into the user's message: the SQLSTATE is matched by prefix against a
 * fixed table of Russian sentences, and the chosen sentence, an optional aftermath and the
 * server's text are joined.
 */
#include "data/ServerErrorText.h"

namespace {

// A whole SQLSTATE, or the start it shares with its class; the first that
// the state begins with gives the sentence, so a code stands before its class.
struct Cause
{
    const char *state;
    const char *sentence;
};

// Order matters because the first prefix match wins: "53100" stands before "53" and "57P03" before
// "57P", while "08006" has no entry and falls to the "08" class.
const Cause kCauses[] = {
    {"23505", "Такая запись уже есть в базе данных"},
    {"22001", "Значение длиннее, чем допускает поле базы данных"},
    {"22P02", "Значение не является числом или записано неверно"},
    {"22003", "Число выходит за пределы, допустимые в базе данных"},
    {"22007", "Дата или время записаны неверно"},
    {"22008", "Дата или время выходят за допустимые пределы"},
    {"23503", "Нет записи, на которую ссылаются данные"},
    {"23502", "Не задано обязательное значение"},
    {"42501", "Недостаточно прав в базе данных"},
    {"53100", "На сервере базы данных закончилось место на диске"},
    {"53", "Серверу базы данных не хватает ресурсов"},
    {"57P03", "Сервер базы данных сейчас не принимает подключения"},
    {"57P", "Сервер базы данных прервал соединение"},
    {"08001", "Сервер базы данных недоступен или отказал в подключении"},
    {"08004", "Сервер базы данных недоступен или отказал в подключении"},
    {"08", "Соединение с сервером базы данных потеряно"},
};

QString causeSentence(const QByteArray &state)
{
    for (const Cause &cause : kCauses)
        if (state.startsWith(cause.state))
            return QString::fromUtf8(cause.sentence);
    return QString();
}

} // namespace

QString serverErrorText(const QByteArray &sqlState, const QString &serverText, const QString &aftermath)
{
    QString cause = causeSentence(sqlState);
    // An unknown or empty state gives the server's text unchanged, and the aftermath is dropped
    // with the sentence.
    if (cause.isEmpty())
        return serverText;
    if (!aftermath.isEmpty())
        cause += QStringLiteral(", ") + aftermath;
    // With cause "A", aftermath "B" and server text "C" the result is "A, B: C"; an empty server
    // text leaves "A, B".
    return serverText.isEmpty() ? cause : cause + QStringLiteral(": ") + serverText;
}
