#pragma once

#include <QByteArray>
#include <QMultiHash>
#include <QString>
#include <QVector>

// The package's "[Content_Types].xml": the type of each part, by its
// extension or named for the part itself.
class XlsxContentTypes
{
public:
    static const QString kPartName; // "[Content_Types].xml"
    static const QString kWorksheet;
    static const QString kStyles;

    bool parse(const QByteArray &xml, QString &reason);
    QByteArray toXml() const;

    QString typeOf(const QString &partName) const;
    // Makes partName of that type, naming it only where its extension does not say so.
    void setType(const QString &partName, const QString &type);
    void forget(const QString &partName);

private:
    struct Entry
    {
        QString key, type; // extension, or part name with its leading "/"
    };
    static QString extensionOf(const QString &partName);
    static QString keyOf(const QString &key) { return key.toCaseFolded(); }
    void addOverride(const Entry &entry);

    QVector<Entry> m_defaults;
    // A forgotten override leaves its place empty, so that the index stays true.
    QVector<Entry> m_overrides;
    QMultiHash<QString, int> m_overrideIndex; // by keyOf(part name)
};
