/*
 * Checks that CLogger writes one row per call into the Log table of the test database: timestamp,
 * thread, level, logger name, message, an empty exception and the user name. Each test builds a
 * TestDatabase, logs through a CLogger and reads Log back as rows whose columns db.rows joins with
 * '|'. The user-name tests set the USERNAME, USER and LOGNAME variables and the locale codec
 * around the logging call and restore them afterwards. The last test disconnects the shared
 * g_dbConnection and checks that logging then stays silent.
 */
#include "data/CDbConnection.h"
#include "data/CLogger.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QtTest>

class TestLogger : public QObject
{
    Q_OBJECT
private slots:
    void rowHoldsEveryColumn_data();
    void rowHoldsEveryColumn();
    void overlongValuesAreCutToTheirColumns();
    void userNameFallsBackThroughTheEnvironment_data();
    void userNameFallsBackThroughTheEnvironment();
    void writingWithoutConnectionIsSilent();
};

void TestLogger::rowHoldsEveryColumn_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("message");
    QTest::newRow("info") << "INFO" << "Открытие формы: Журнал";
    QTest::newRow("debug") << "DEBUG" << "Выход из приложения";
    QTest::newRow("error with quotes") << "ERROR" << "O'Нил сказал: '; DROP TABLE Log; --";
    QTest::newRow("null message: written empty") << "INFO" << QString();
}

void TestLogger::rowHoldsEveryColumn()
{
    QFETCH(QString, level);
    QFETCH(QString, message);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    CLogger logger(QStringLiteral("Vintaro.handbook.typeOpory"));
    // One second earlier, because the stored time is cut to whole seconds and can fall before the
    // moment of the call.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    if (level == QLatin1String("INFO"))
        logger.info(message);
    else if (level == QLatin1String("DEBUG"))
        logger.debug(message);
    else
        logger.error(message);
    // The Exception column reads 't' only when it is stored as an empty string rather than NULL.
    const QStringList rows = db.rows(QStringLiteral(
        "SELECT to_char(Date, 'YYYY-MM-DD HH24:MI:SS.MS'), Thread, Level, Logger, Message, "
        "Exception IS NOT NULL AND Exception = '', UserName FROM Log"));
    QCOMPARE(rows.size(), 1);
    // The split assumes that no logged value contains '|', which holds for every row here.
    const QStringList cells = rows.first().split(QLatin1Char('|'));
    const QDateTime written = QDateTime::fromString(cells[0], QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    QVERIFY(written >= before && written <= QDateTime::currentDateTime());
    QVERIFY2(cells[0].endsWith(QLatin1String(".000")), "whole seconds only");
    // The row with quotes must come back unchanged, showing that the message is stored as data.
    // The null message compares equal to the empty string that is stored.
    QCOMPARE(cells.mid(1), (QStringList{QStringLiteral("1"), level, QStringLiteral("Vintaro.handbook.typeOpory"),
                                        message, QStringLiteral("t"), QStringLiteral("tester")}));
}

void TestLogger::overlongValuesAreCutToTheirColumns()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const QByteArray oldUser = qgetenv("USERNAME");
    // A user name of 60 Cyrillic letters, each two bytes in UTF-8, is expected to be cut to 50
    // characters.
    qputenv("USERNAME", QString(60, QChar(0x044F)).toUtf8());
    CLogger logger(QStringLiteral("Vintaro.MainWindow"));
    logger.info(QString(4000, QLatin1Char('a')));
    // 3999 b's plus two more characters make 4001. The cut keeps 4000 characters, so the last one
    // kept is the whole Cyrillic letter, not part of its bytes.
    logger.info(QString(3999, QLatin1Char('b')) + QStringLiteral("яz"));
    // The old value is put back before the comparison, so a failure does not carry the long name
    // into later tests.
    qputenv("USERNAME", oldUser);
    QCOMPARE(db.rows(QStringLiteral("SELECT length(Message), right(Message, 1), length(UserName) FROM Log ORDER BY Id")),
             (QStringList{QStringLiteral("4000|a|50"), QStringLiteral("4000|я|50")}));
}

void TestLogger::userNameFallsBackThroughTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("logname");
    QTest::addColumn<QString>("expected");
    // Lookup order is USERNAME, then USER, then LOGNAME. An empty value in a row means that
    // variable is unset.
    QTest::newRow("USERNAME first") << QByteArray("win") << QByteArray("unix") << QByteArray("log") << "win";
    QTest::newRow("then USER") << QByteArray() << QByteArray("unix") << QByteArray("log") << "unix";
    QTest::newRow("then LOGNAME") << QByteArray() << QByteArray() << QByteArray("log") << "log";
    // No variable names the user: the account the process runs under, by the name a file it makes is owned by.
    QTest::newRow("none: the account") << QByteArray() << QByteArray() << QByteArray() << "%account";
    QTest::newRow("UTF-8 bytes") << QStringLiteral("Иванов").toUtf8() << QByteArray() << QByteArray() << "Иванов";
}

void TestLogger::userNameFallsBackThroughTheEnvironment()
{
    QFETCH(QByteArray, username);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, logname);
    QFETCH(QString, expected);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const char *names[] = {"USERNAME", "USER", "LOGNAME"};
    const QByteArray values[] = {username, user, logname};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = qgetenv(names[i]);
        if (values[i].isEmpty())
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i]);
    }
    // The names are UTF-8 whatever code page the process runs under.
    QTextCodec *const localeCodec = QTextCodec::codecForLocale();
    // A Cyrillic single-byte locale codec would misread the UTF-8 name in the last row if the
    // logger decoded the name through the locale.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-5"));
    // The temporary logger writes its row within this statement, while the variables and the codec
    // are still as the row sets them.
    CLogger(QStringLiteral("Vintaro.MainWindow")).info(QStringLiteral("x"));
    QTextCodec::setCodecForLocale(localeCodec);
    for (int i = 0; i < 3; ++i)
        qputenv(names[i], saved[i]);
    if (expected == QLatin1String("%account")) {
        QTemporaryFile owned;
        QVERIFY(owned.open());
        // The expected account is worked out only after the variables are restored, from the owner
        // of a freshly created temporary file.
        expected = QFileInfo(owned.fileName()).owner();
        QVERIFY(!expected.isEmpty());
    }
    // Checked on its own first, so a NULL user name fails plainly instead of comparing like an
    // empty string.
    QCOMPARE(db.scalar(QStringLiteral("SELECT UserName IS NOT NULL FROM Log")), QStringLiteral("t"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT UserName FROM Log")), expected);
}

void TestLogger::writingWithoutConnectionIsSilent()
{
    // With the shared connection closed, error() must neither fail the test nor reopen the
    // connection, so conn stays null.
    g_dbConnection.disconnectFromServer();
    CLogger(QStringLiteral("Vintaro.MainWindow")).error(QStringLiteral("nobody hears this"));
    QVERIFY(!g_dbConnection.conn);
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
