#pragma once

#include <QByteArray>
#include <QString>

// Exchange files made to cost a reader time or memory out of all proportion
// to their size, each about the given number of bytes. Their one row stands
// both as a wire type and, inside it, as a network, so the loading tree and
// the import meet it.
namespace HostileExchangeFiles {

// The network row holds a new empty element name after another: "n0", "n1" …
QByteArray distinctNames(int bytes);
// The network row holds 250 elements nested in each other, "d1" … "d250",
// with all the text of the file in the innermost.
QByteArray deepText(int bytes);

const int kDeepNames = 250;
// The text the innermost element of deepText(bytes) holds.
QString deepTextValue(int bytes);

} // namespace HostileExchangeFiles
