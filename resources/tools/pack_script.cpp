// Joins UTF-8 script fragments into one resource script in the encoding the
// restore routine expects.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextCodec>
#include <cstdio>

// Appends one fragment to out after dropping a leading UTF-8 byte-order mark and turning CRLF into
// LF. A fragment without a final newline gets one, so the next fragment starts on its own line.
// Returns false only when the file cannot be opened.
static bool readText(const char *path, QString &out)
{
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    out += text;
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s utf16le-lf|utf8bom-crlf OUT [PART...]\n", argv[0]);
        return 2;
    }
    const QByteArray mode(argv[1]);
    QString text;
    // Fragments are joined in command-line order from argv[3]; with none given, a script holding
    // only the byte-order mark is still written.
    for (int i = 3; i < argc; ++i) {
        if (!readText(argv[i], text)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
    }
    QByteArray bytes;
    if (mode == "utf16le-lf") {
        // The codec writes the byte-order mark itself unless told not to; one mark only.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        bytes = QByteArray("\xFF\xFE", 2)
                + QTextCodec::codecForName("UTF-16LE")->fromUnicode(text.constData(), text.size(), &state);
    } else if (mode == "utf8bom-crlf") {
        // Every line ending was made LF on reading, so this yields CRLF throughout without
        // doubling any.
        text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    } else {
        std::fprintf(stderr, "unknown mode %s\n", argv[1]);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    // A short write counts as a failure, just as a failed open does.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
