#include "exchange/V3CompactFile.h"

#include "data/VintaroSettings.h"
#include "exchange/V3Source.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QAtomicInt g_fileCounter;
}

V3Recordset::V3Recordset(std::unique_ptr<QSqlQuery> query)
    : m_query(std::move(query))
{
    m_eof = !m_query->next();
}

V3Recordset::~V3Recordset() = default;

int V3Recordset::fieldCount() const
{
    return m_query->record().count();
}

bool V3Recordset::fieldValue(int position, QVariant *value) const
{
    if (m_eof || position < 0 || position >= fieldCount())
        return false;
    *value = m_query->isNull(position) ? QVariant() : m_query->value(position);
    return true;
}

void V3Recordset::moveNext()
{
    if (!m_eof)
        m_eof = !m_query->next();
}

V3CompactFile::V3CompactFile()
    : m_name(QStringLiteral("vintaro-v3-compact-%1").arg(g_fileCounter.fetchAndAddRelaxed(1)))
{
}

V3CompactFile::~V3CompactFile()
{
    close();
}

bool V3CompactFile::open(const QString &path)
{
    close();
    QString driver = VintaroSettings::value(QStringLiteral("V3/compactDriver"));
    if (driver.isEmpty())
        driver = QStringLiteral("SQLite3");
    QString connection = QStringLiteral("DRIVER=%1;Database=%2;NoCreat=1;")
                             .arg(V3Source::odbcBraced(driver), V3Source::odbcValue(path));
    const QString password = VintaroSettings::value(QStringLiteral("V3/compactPassword"));
    if (!password.isEmpty())
        connection += QStringLiteral("PWD=%1;").arg(V3Source::odbcValue(password));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC3"), m_name);
    db.setDatabaseName(connection);
    return db.open();
}

std::unique_ptr<V3Recordset> V3CompactFile::execute(const QString &sql)
{
    if (!QSqlDatabase::contains(m_name))
        return nullptr;
    auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_name, false));
    query->setForwardOnly(true);
    if (!query->exec(sql))
        return nullptr;
    return std::make_unique<V3Recordset>(std::move(query));
}

void V3CompactFile::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}
