#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The parts of an Office package (the zip file behind an .xlsx), in memory and
// in their order. A part read from a file keeps its compressed bytes, so that
// a part passed on unchanged is written back as it was, without inflating and
// deflating it again. Part names are compared without regard to letter case,
// as the package format wants.
//
// A file from outside may be made to cost memory and time out of proportion
// to its size; what is read of it stays within the limits below, and a file
// beyond them is refused with the reason.
class XlsxPackage
{
public:
    static constexpr int kMostParts = 10000;
    // No part is inflated beyond this size, nor beyond the size it declares.
    static constexpr qint64 kLargestPart = 200 * 1024 * 1024;
    // All the reading and inflating one package may take: the data of its
    // entries taken from the file, and each inflating of a part.
    static constexpr qint64 kReadingBudget = 512 * 1024 * 1024;

    // False, with the reason in Russian, for what is no zip archive, a
    // damaged or encrypted one, one of more than kMostParts parts, or one whose
    // entries share their data or say it runs past the end of the file.
    bool read(const QByteArray &file, QString &reason);
    // The whole package as a zip archive.
    bool write(QByteArray &file, QString &reason) const;

    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    // The name as the package spells it, or an empty text.
    QString spelling(const QString &name) const;
    QStringList names() const;
    // The part's bytes, inflated and checked against their checksum. A part
    // declaring more than `largest` bytes is refused without inflating it, one
    // that inflates beyond what it declares as soon as it does.
    bool data(const QString &name, QByteArray &bytes, QString &reason, qint64 largest = kLargestPart) const;
    // At most the first `size` bytes of the part, unchecked: enough to look
    // at the head of a large part without inflating all of it.
    QByteArray head(const QString &name, int size) const;

    // Replaces a part's bytes, or adds the part at the end.
    void setData(const QString &name, const QByteArray &bytes);
    void remove(const QString &name);

private:
    struct Part
    {
        QString name; // empty once the part is removed
        QByteArray bytes; // as stored (method 0 or 8) until changed, then plain
        bool plain = true;
        int method = 0;
        quint32 crc = 0;
        qint64 size = 0;
        quint32 dosTime = 0; // the time stamp as the zip format keeps it
    };
    int indexOf(const QString &name) const;
    static QString keyOf(const QString &name) { return name.toCaseFolded(); }

    // A removed part leaves its place empty, so that the index stays true.
    QVector<Part> m_parts;
    QHash<QString, int> m_index; // by keyOf(name)
    mutable qint64 m_spent = 0; // of kReadingBudget
};
