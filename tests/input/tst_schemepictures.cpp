/*
 * Checks the installed scheme pictures against the database and against the drawing script. The
 * first test reads every SCHEME row. Rows with an empty img must be cAuto or cCombo schemes, and
 * every other row must point at /Image/Schemes/<name>.png. The resource folder must then hold
 * exactly those 30 files, each loadable at 600×280. The second test runs the Python script into a
 * temporary folder and requires the same file names, pixel-identical images, and no two drawings
 * alike.
 */
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString pictures = QStringLiteral(VINTARO_SOURCE_DIR "/resources/schemes");
const QString drawingScript = QStringLiteral(VINTARO_SOURCE_DIR "/resources/tools/draw_schemes.py");

// Converts to one fixed format so that the equality check and the raw bytes hashed later compare
// like with like. A file that fails to load stays a null image, which callers test for.
QImage pixels(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// The scheme pictures the program installs: one per SCHEME row that names a
// picture, under that row's exact file name, each drawn by the project's script.
class TestSchemePictures : public QObject
{
    Q_OBJECT
private slots:
    void everySeededSchemeHasItsPicture();
    void drawingScriptReproducesThem();
};

void TestSchemePictures::everySeededSchemeHasItsPicture()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QStringList named;
    // Each row comes back as "name|img".
    for (const QString &row : db.rows(QStringLiteral("SELECT name, img FROM SCHEME ORDER BY scheme_id"))) {
        const QString name = row.section(QLatin1Char('|'), 0, 0);
        // Taking sections 1 to the end keeps any '|' that might occur inside img.
        const QString img = row.section(QLatin1Char('|'), 1);
        if (img.isEmpty()) {
            QVERIFY2(name.startsWith(QLatin1String("cAuto")) || name.startsWith(QLatin1String("cCombo")),
                     qPrintable(name));
            continue;
        }
        QCOMPARE(img, QStringLiteral("/Image/Schemes/%1.png").arg(name));
        named << name + QStringLiteral(".png");
    }
    // Thirty named pictures are expected; a row added or removed in the seed changes this count.
    QCOMPARE(named.size(), 30);
    // Sorted so the list lines up with entryList's QDir::Name order and the comparison is element
    // by element.
    named.sort();
    // Exactly these files, with the names' case (the file system tells case apart).
    QCOMPARE(QDir(pictures).entryList(QDir::Files, QDir::Name), named);
    for (const QString &file : named) {
        const QImage image = pixels(QDir(pictures).filePath(file));
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), QSize(600, 280));
    }
}

void TestSchemePictures::drawingScriptReproducesThem()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess script;
    script.start(QStringLiteral("python3"), {drawingScript, out.path()});
    // waitForFinished gives up after 120 s and also returns false if python3 could not be started.
    QVERIFY(script.waitForFinished(120000));
    QCOMPARE(script.exitCode(), 0);
    const QStringList drawn = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(drawn, QDir(pictures).entryList(QDir::Files, QDir::Name));
    QSet<QByteArray> distinct;
    for (const QString &file : drawn) {
        const QImage image = pixels(QDir(out.path()).filePath(file));
        QVERIFY2(image == pixels(QDir(pictures).filePath(file)), qPrintable(file));
        // Raw pixel bytes go into a set, so two identical drawings collapse into one entry and
        // make the count below fall short.
        distinct.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())));
    }
    // Every scheme has a drawing of its own.
    QCOMPARE(distinct.size(), drawn.size());
}

QTEST_GUILESS_MAIN(TestSchemePictures)
#include "tst_schemepictures.moc"
