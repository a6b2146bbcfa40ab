/*
 * Checks that the settings reader returns INI values exactly as written, and gives empty values
 * when the settings file is absent or is not a regular file. Each test puts vintaro.ini (or a
 * named pipe with that name) in a temporary folder and makes that folder the current directory. It
 * then reads through the static VintaroSettings calls and restores the old directory before
 * comparing, so the reader is expected to find the file in the working directory.
 */
#include "data/VintaroSettings.h"
#include "tests/support/NonFileTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestVintaroSettings : public QObject
{
    Q_OBJECT
private slots:
    void valuesAsWritten_data();
    void valuesAsWritten();
    void missingFileGivesEmptyValues_data();
    void missingFileGivesEmptyValues();
};

namespace {
// Writes the text as vintaro.ini in dir. The QFile closes and flushes when it leaves scope, which
// is before the caller reads the file.
void writeIni(const QString &dir, const QByteArray &text)
{
    QFile f(QDir(dir).filePath(QStringLiteral("vintaro.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
}

void TestVintaroSettings::valuesAsWritten_data()
{
    // Each row's password goes unchanged into three keys in different sections, and every one of
    // them must read back as expected. The rows hold characters an INI reader may treat specially:
    // list separators, comment marks, quotes, escapes, surrounding blanks and non-ASCII text.
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("plain") << QByteArray("482039") << "482039" << QByteArray("\n");
    QTest::newRow("comma") << QByteArray("a,b,c") << "a,b,c" << QByteArray("\n");
    QTest::newRow("blank after a comma") << QByteArray("a, b") << "a, b" << QByteArray("\n");
    QTest::newRow("semicolon") << QByteArray("ab;cd") << "ab;cd" << QByteArray("\n");
    QTest::newRow("quotes kept") << QByteArray("\"a,b\"") << "\"a,b\"" << QByteArray("\n");
    QTest::newRow("blanks around") << QByteArray(" x y ") << " x y " << QByteArray("\n");
    QTest::newRow("equals, hash and backslash") << QByteArray("a=b#c\\n") << "a=b#c\\n" << QByteArray("\n");
    QTest::newRow("cyrillic") << QByteArray("пароль") << "пароль" << QByteArray("\n");
    QTest::newRow("Windows line ends") << QByteArray("a; b") << "a; b" << QByteArray("\r\n");
}

void TestVintaroSettings::valuesAsWritten()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, expected);
    QFETCH(QByteArray, lineEnd);
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The text has a ';' comment line, a '#' comment line and a blank line between sections, so
    // the value sits next to each kind of line a reader skips.
    QByteArray text = "; settings of the test\n[Database]\nhost=localhost\nport=5432\ndbname=vintaro\nuser=postgres\n"
                      "password=" + password + "\n\n[Login]\nuser=admin\npassword=" + password
                      + "\n# help pages\n[Help]\nfaq=" + password + "\n";
    // The last row turns every line end into CR LF; its value "a; b" must come back without the
    // semicolon part cut off and without a trailing CR.
    text.replace("\n", lineEnd);
    writeIni(dir.path(), text);
    const DatabaseSettings db = VintaroSettings::database();
    const LoginSettings login = VintaroSettings::login();
    const QString faq = VintaroSettings::value(QStringLiteral("Help/faq"));
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the process inside the folder that dir removes when it goes out of scope.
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

void TestVintaroSettings::missingFileGivesEmptyValues_data()
{
    // When pipe is true, a named pipe takes the settings file's name; when it is false, the folder
    // stays empty.
    QTest::addColumn<bool>("pipe");
    QTest::newRow("no file") << false;
    // Read, it would hold the program's start until a writer came.
    QTest::newRow("a named pipe") << true;
}

void TestVintaroSettings::missingFileGivesEmptyValues()
{
    QFETCH(bool, pipe);
    QTemporaryDir dir;
    std::unique_ptr<NonFileTarget> noFile;
    if (pipe) {
        noFile.reset(new NonFileTarget(dir.filePath(QStringLiteral("vintaro.ini")), NonFileTarget::Pipe));
        QVERIFY(noFile->made());
    }
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const DatabaseSettings db = VintaroSettings::database();
    const LoginSettings login = VintaroSettings::login();
    QDir::setCurrent(old);
    // Both reads must give empty fields, and the login must report itself absent.
    QVERIFY(db.host.isEmpty() && db.password.isEmpty());
    QVERIFY(!login.present());
}

QTEST_GUILESS_MAIN(TestVintaroSettings)
#include "tst_vintarosettings.moc"
