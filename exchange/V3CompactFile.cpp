#include "exchange/V3CompactFile.h"

#include "data/RegularFile.h"
#include "data/VintaroSettings.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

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

QString V3CompactFile::driverFileName(const QString &driver, const QString &path)
{
    // The SQLite driver misreads a file name with letters outside ASCII (a
    // Cyrillic temporary folder) and opens another file: it is given the file opened
    // here, by the short ASCII name Linux gives an open file.
    bool ascii = true;
    for (const QChar character : path)
        ascii = ascii && character.unicode() < 0x80;
    m_file.close();
    if (ascii || !driver.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return path;
    FileFailure failure;
    if (!openRegularFile(path, m_file, failure))
        return path;
    return QStringLiteral("/proc/self/fd/%1").arg(m_file.handle());
}

bool V3CompactFile::open(const QString &path, QString &refusal)
{
    QString driver = VintaroSettings::value(QStringLiteral("V3/compactDriver"));
    if (driver.isEmpty())
        driver = QStringLiteral("SQLite3");
    // The driver writes the file it reads (it checkpoints a write-ahead log
    // into it, rolls back a write that never finished) and follows a link
    // put in its place: it gets a copy of its own.
    if (!m_copy.make(path, refusal))
        return false;
    const QString database = driverFileName(driver, m_copy.fileName());
    QString connection = QStringLiteral("DRIVER=%1;Database=%2;NoCreat=1;")
                             .arg(V3Source::odbcBraced(driver), V3Source::odbcValue(database));
    const QString password = VintaroSettings::value(QStringLiteral("V3/compactPassword"));
    if (!password.isEmpty())
        connection += QStringLiteral("PWD=%1;").arg(V3Source::odbcValue(password));
    return m_source.open(connection);
}

std::unique_ptr<V3Recordset> V3CompactFile::execute(const QString &sql)
{
    if (!m_source.isOpen())
        return nullptr;
    auto query = std::make_unique<QSqlQuery>(m_source.database());
    query->setForwardOnly(true);
    if (!query->exec(sql))
        return nullptr;
    return std::make_unique<V3Recordset>(std::move(query));
}
