#include "data/RegularFile.h"
#include "data/SaveFileCommit.h"
#include "data/WholeFileWrite.h"
#include "tests/support/NonFileTarget.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

// The rule for a file opened by name: links followed, only a regular file
// read or written over, reading never waits and never takes more than its
// reader fits. What is refused stays as it was, and nothing is left beside it.
class TestRegularFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void whatIsNoFileIsRefusedUntouched_data();
    void whatIsNoFileIsRefusedUntouched();
    void missingNameIsNotReadButWritten();
    void linkToAFileIsFollowed();
    void fileLargerThanItsReaderTakesIsRefused_data();
    void fileLargerThanItsReaderTakesIsRefused();
    void nameTakenByAPipeBeforeTheCommitStaysAPipe();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes through a QSaveFile as the exports, gui.ini and the session state do.
bool saveThrough(const QString &path, const QByteArray &bytes, QString &reason)
{
    QSaveFile file(path);
    if (!openSaveFile(file, &reason))
        return false;
    file.write(bytes);
    return commitSaveFile(file, &reason);
}

} // namespace

void TestRegularFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestRegularFile::whatIsNoFileIsRefusedUntouched_data()
{
    NonFileTarget::addRows();
}

// A pipe would hold a reader until a writer came, a device behind a link
// would read without end or be replaced by a file (/dev/null, for root).
void TestRegularFile::whatIsNoFileIsRefusedUntouched()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    const QString name = path(QStringLiteral("файл.xml"));
    const NonFileTarget target(name, NonFileTarget::Kind(kind));
    QVERIFY(target.made());
    const QStringList before = entries();
    const QString readReason = NonFileTarget::readReason(NonFileTarget::Kind(kind));

    QFile opened;
    FileFailure failure;
    QVERIFY(!openRegularFile(name, opened, failure));
    QCOMPARE(failure.reason, readReason);
    QVERIFY(failure.refusedByRule());
    QVERIFY(!opened.isOpen());
    QByteArray bytes("left over");
    QVERIFY(!readRegularFile(name, 1024, bytes, failure));
    QCOMPARE(failure.reason, readReason);
    QVERIFY(bytes.isEmpty());

    QString written;
    QVERIFY(!writeFileWhole(name, "новое", written));
    QCOMPARE(written, reason);
    QString saved;
    QVERIFY(!saveThrough(name, "новое", saved));
    QCOMPARE(saved, reason);
    QVERIFY(!emptyRegularFile(name));

    QVERIFY(target.unchanged());
    QCOMPARE(entries(), before);
}

// Nothing under the name: a reader is told so by the system's words, which
// the messages older than the rule already give; a writer makes the file.
void TestRegularFile::missingNameIsNotReadButWritten()
{
    const QString name = path(QStringLiteral("нет.xml"));
    QFile opened;
    FileFailure failure;
    QVERIFY(!openRegularFile(name, opened, failure));
    QCOMPARE(failure.error, ENOENT);
    QVERIFY(!failure.refusedByRule());
    QCOMPARE(failure.reason, QStringLiteral("файл или папка не найдены"));
    QByteArray bytes;
    QVERIFY(!readRegularFile(name, 1024, bytes, failure));
    QCOMPARE(failure.error, ENOENT);

    QString reason;
    QVERIFY2(writeFileWhole(name, "целиком", reason), qPrintable(reason));
    QCOMPARE(contentOf(name), QByteArray("целиком"));
    const QString other = path(QStringLiteral("другой.xml"));
    QVERIFY2(saveThrough(other, "через QSaveFile", reason), qPrintable(reason));
    QCOMPARE(contentOf(other), QByteArray("через QSaveFile"));
    QCOMPARE(entries(), (QStringList{QStringLiteral("другой.xml"), QStringLiteral("нет.xml")}));
}

// A link to a file, also a relative one in a chain, is read through, and a
// write replaces the file it leads to in its own folder, the links staying.
void TestRegularFile::linkToAFileIsFollowed()
{
    QVERIFY(QDir().mkdir(path(QStringLiteral("настоящие"))));
    const QString real = path(QStringLiteral("настоящие/gui.ini"));
    QVERIFY(writeFile(real, "старое"));
    QVERIFY(QFile::link(QStringLiteral("настоящие/gui.ini"), path(QStringLiteral("первая"))));
    QVERIFY(QFile::link(path(QStringLiteral("первая")), path(QStringLiteral("gui.ini"))));
    const QString name = path(QStringLiteral("gui.ini"));

    QByteArray bytes;
    FileFailure failure;
    QVERIFY2(readRegularFile(name, 1024, bytes, failure), qPrintable(failure.reason));
    QCOMPARE(bytes, QByteArray("старое"));

    QString reason;
    QVERIFY2(writeFileWhole(name, "целиком", reason), qPrintable(reason));
    QCOMPARE(contentOf(real), QByteArray("целиком"));
    QVERIFY2(saveThrough(name, "через QSaveFile", reason), qPrintable(reason));
    QCOMPARE(contentOf(real), QByteArray("через QSaveFile"));
    QVERIFY(QFileInfo(name).isSymLink());
    QVERIFY(QFileInfo(path(QStringLiteral("первая"))).isSymLink());
    QCOMPARE(QDir(path(QStringLiteral("настоящие"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("gui.ini")});
}

void TestRegularFile::fileLargerThanItsReaderTakesIsRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    const int limit = 2 * 1024 * 1024;
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("at the limit") << limit << true;
    QTest::newRow("a byte more") << limit + 1 << false;
}

void TestRegularFile::fileLargerThanItsReaderTakesIsRefused()
{
    QFETCH(int, size);
    QFETCH(bool, read);
    const QString name = path(QStringLiteral("сценарий.sql"));
    const QByteArray content(size, 'x');
    QVERIFY(writeFile(name, content));

    QByteArray bytes;
    FileFailure failure;
    QCOMPARE(readRegularFile(name, 2 * 1024 * 1024, bytes, failure), read);
    QCOMPARE(bytes, read ? content : QByteArray());
    QCOMPARE(failure.reason, read ? QString() : QStringLiteral("файл слишком велик: больше 2 МБ"));
    QVERIFY(read || failure.refusedByRule());
}

// The name became a pipe while the new file was written aside: the pipe is
// what the name leads to now, and it stays.
void TestRegularFile::nameTakenByAPipeBeforeTheCommitStaysAPipe()
{
    const QString name = path(QStringLiteral("temporary.xml"));
    QVERIFY(writeFile(name, "старое"));
    QSaveFile file(name);
    QString reason;
    QVERIFY2(openSaveFile(file, &reason), qPrintable(reason));
    file.write("новое");
    QVERIFY(QFile::remove(name));
    const NonFileTarget pipe(name, NonFileTarget::Pipe);
    QVERIFY(pipe.made());

    QVERIFY(!commitSaveFile(file, &reason));
    QCOMPARE(reason, QStringLiteral("под этим именем находится именованный канал, а не файл"));
    QVERIFY(pipe.unchanged());
    QCOMPARE(entries(), QStringList{QStringLiteral("temporary.xml")});
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
