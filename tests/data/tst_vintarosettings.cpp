#include "data/VintaroSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestVintaroSettings : public QObject
{
    Q_OBJECT
private slots:
    void valuesAsWritten_data();
    void valuesAsWritten();
    void missingFileGivesEmptyValues();
};

namespace {
void writeIni(const QString &dir, const QByteArray &text)
{
    QFile f(QDir(dir).filePath(QStringLiteral("vintaro.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
}

void TestVintaroSettings::valuesAsWritten_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QByteArray("482039") << "482039";
    QTest::newRow("comma") << QByteArray("a,b,c") << "a,b,c";
    QTest::newRow("quoted comma") << QByteArray("\"a,b\"") << "a,b";
    QTest::newRow("cyrillic") << QByteArray("пароль") << "пароль";
}

void TestVintaroSettings::valuesAsWritten()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    writeIni(dir.path(), "[Database]\nhost=localhost\nport=5432\ndbname=vintaro\nuser=postgres\npassword=" + password
                             + "\n[Login]\nuser=admin\npassword=" + password + "\n[Help]\nfaq=" + password + "\n");
    const DatabaseSettings db = VintaroSettings::database();
    const LoginSettings login = VintaroSettings::login();
    const QString faq = VintaroSettings::value(QStringLiteral("Help/faq"));
    QDir::setCurrent(old);
    QCOMPARE(db.host, QStringLiteral("localhost"));
    QCOMPARE(db.port, QStringLiteral("5432"));
    QCOMPARE(db.dbName, QStringLiteral("vintaro"));
    QCOMPARE(db.user, QStringLiteral("postgres"));
    QCOMPARE(db.password, expected);
    QCOMPARE(login.user, QStringLiteral("admin"));
    QCOMPARE(login.password, expected);
    QCOMPARE(faq, expected);
}

void TestVintaroSettings::missingFileGivesEmptyValues()
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const DatabaseSettings db = VintaroSettings::database();
    const LoginSettings login = VintaroSettings::login();
    QDir::setCurrent(old);
    QVERIFY(db.host.isEmpty() && db.password.isEmpty());
    QVERIFY(!login.present());
}

QTEST_GUILESS_MAIN(TestVintaroSettings)
#include "tst_vintarosettings.moc"
