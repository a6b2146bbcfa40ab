#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The parts of an Office package (the zip file behind an .xlsx), in memory and
// in their order. A part read from a file keeps its compressed bytes, so that
// a part passed on unchanged is written back as it was, without inflating and
// deflating it again. Part names are compared without regard to letter case,
// as the package format wants.
class XlsxPackage
{
public:
    // False, with the reason in Russian, for what is no zip archive or a
    // damaged or encrypted one.
    bool read(const QByteArray &file, QString &reason);
    // The whole package as a zip archive.
    bool write(QByteArray &file, QString &reason) const;

    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    // The name as the package spells it, or an empty text.
    QString spelling(const QString &name) const;
    QStringList names() const;
    // The part's bytes, inflated and checked against their checksum.
    bool data(const QString &name, QByteArray &bytes, QString &reason) const;
    // At most the first `size` bytes of the part, unchecked: enough to look
    // at the head of a large part without inflating all of it.
    QByteArray head(const QString &name, int size) const;

    // Replaces a part's bytes, or adds the part at the end.
    void setData(const QString &name, const QByteArray &bytes);
    void remove(const QString &name);

private:
    struct Part
    {
        QString name;
        QByteArray bytes; // as stored (method 0 or 8) until changed, then plain
        bool plain = true;
        int method = 0;
        quint32 crc = 0;
        qint64 size = 0;
        quint32 dosTime = 0; // the time stamp as the zip format keeps it
    };
    int indexOf(const QString &name) const;

    QVector<Part> m_parts;
};
