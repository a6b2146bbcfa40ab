#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

// One relationships part of a package ("_rels/.rels", "xl/_rels/workbook.xml.rels"):
// which parts a part refers to, by id and type.
class XlsxRelationships
{
public:
    struct Relationship
    {
        QString id, type, target;
        bool external = false;
    };

    static const QString kOfficeDocument;
    static const QString kWorksheet;
    static const QString kStyles;
    static const QString kSharedStrings;
    static const QString kCalcChain;

    // source: the part whose relationships these are ("" for the package).
    explicit XlsxRelationships(const QString &source = QString()) : m_source(source) {}
    bool parse(const QByteArray &xml, const QString &source, QString &reason);
    QByteArray toXml() const;

    const QVector<Relationship> &all() const { return m_list; }
    const Relationship *byId(const QString &id) const;
    const Relationship *firstOfType(const QString &type) const;
    // The part that a relationship names, "" for an outside target.
    QString partOf(const Relationship &r) const;
    // Adds a relationship to a part given by its name; returns its new id.
    QString add(const QString &type, const QString &partName);
    void remove(const QString &id);

    // "xl/worksheets/_rels/sheet1.xml.rels" for "xl/worksheets/sheet1.xml".
    static QString relationshipsPartOf(const QString &partName);
    // The part that a target names, seen from the part `source`.
    static QString resolve(const QString &source, const QString &target);
    // The target that names a part, seen from the part `source`.
    static QString targetFrom(const QString &source, const QString &partName);
    // Keeps a relationship's id and type, pointing it at another part.
    void addWithId(const Relationship &r, const QString &partName);

private:
    void append(const Relationship &r);

    QString m_source;
    QVector<Relationship> m_list;
    QHash<QString, int> m_byId; // index into m_list of the first relationship of each id
};
