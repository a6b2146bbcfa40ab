#pragma once

#include <QByteArray>
#include <QString>

// What a user is told of an error of the database: a Russian sentence that
// names its cause, chosen by the error's SQLSTATE (its class where the class
// says enough), then the server's own words. An error without a sentence of
// its own is told in the server's words alone. Journal lines keep the raw text.

// The client library reports a connection that failed or was lost without a
// SQLSTATE; these standard codes stand for the two.
namespace SqlState {
const QByteArray CannotConnect = QByteArrayLiteral("08001");
const QByteArray ConnectionLost = QByteArrayLiteral("08006");
}

// "Cause: server's text"; `aftermath`, when given, says what the error left
// behind and follows the cause: "Cause, aftermath: server's text".
QString serverErrorText(const QByteArray &sqlState, const QString &serverText, const QString &aftermath = QString());
