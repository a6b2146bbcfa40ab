#include "data/NameLabel.h"

#include <QImage>
#include <QtTest>

#include <cmath>

namespace {

const QString kLongWord = QString(256, QChar(0x0416)); // Ж

// A label as the forms style theirs.
template <typename Label>
void styleLikeTheForms(Label &label, const QString &text)
{
    label.setStyleSheet(QStringLiteral("font-size: 15px;"));
    label.setText(text);
    label.ensurePolished();
}

// The lines of text drawn: bands of rows with ink, between blank rows.
int inkedBands(const QImage &image)
{
    const QRgb paper = image.pixel(0, 0);
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = image.pixel(x, y) != paper;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

} // namespace

// A label of stored names: where its text fits it is a QLabel to the pixel;
// where it gets less room than its text needs, every letter is still shown,
// on as many lines as the room takes, and it asks for little width.
class tst_namelabel : public QObject
{
    Q_OBJECT

private slots:
    void whereItsTextFitsItIsAQLabel_data();
    void whereItsTextFitsItIsAQLabel();
    void givenLessRoomItWrapsEveryLetter_data();
    void givenLessRoomItWrapsEveryLetter();
    void aLongNameAsksForEightyLettersAtMost();
};

void tst_namelabel::whereItsTextFitsItIsAQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a name") << QStringLiteral("Линия: Восточная-Западная 220 кВ");
    QTest::newRow("two lines") << QStringLiteral("Протяженность линии: 41.67 км.\nПротяженность гололеда: 11.67 км.");
    QTest::newRow("a name that reads as markup") << QStringLiteral("Участок: <b>Завод</b> & Песчанка");
}

void tst_namelabel::whereItsTextFitsItIsAQLabel()
{
    QFETCH(QString, text);
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    NameLabel label;
    styleLikeTheForms(plain, text);
    styleLikeTheForms(label, text);

    QCOMPARE(label.text(), text);
    QCOMPARE(label.sizeHint(), plain.sizeHint());
    QCOMPARE(label.minimumSizeHint(), plain.minimumSizeHint());
    QCOMPARE(label.heightForWidth(plain.sizeHint().width()), plain.sizeHint().height());
    for (QLabel *each : {static_cast<QLabel *>(&plain), static_cast<QLabel *>(&label)})
        each->resize(plain.sizeHint() + QSize(40, 0));
    QCOMPARE(label.grab().toImage(), plain.grab().toImage());
}

void tst_namelabel::givenLessRoomItWrapsEveryLetter_data()
{
    QTest::addColumn<QString>("head");   // words before the long one, on a line of their own
    QTest::addColumn<QChar>("letter");  // of the long word, 256 of them
    QTest::addColumn<int>("width");
    QTest::newRow("one word of Ж") << QString() << QChar(0x0416) << 300;
    QTest::newRow("one word of W, narrow") << QString() << QChar('W') << 120;
    QTest::newRow("words, then one of W") << QStringLiteral("Наименование сети:") << QChar('W') << 300;
}

void tst_namelabel::givenLessRoomItWrapsEveryLetter()
{
    QFETCH(QString, head);
    QFETCH(QChar, letter);
    QFETCH(int, width);
    NameLabel label;
    const QString word(256, letter);
    styleLikeTheForms(label, head.isEmpty() ? word : head + QLatin1Char(' ') + word);
    QVERIFY(label.hasHeightForWidth());
    QVERIFY(label.sizeHint().width() > width);

    // As many letters to a line as the width holds.
    const QFontMetricsF metrics(label.font());
    const int perLine = int(width / metrics.horizontalAdvance(letter));
    const int lines = (head.isEmpty() ? 0 : 1) + int(std::ceil(256.0 / perLine));
    label.resize(width, label.heightForWidth(width));
    QCOMPARE(inkedBands(label.grab().toImage()), lines);
    // No taller than those lines.
    QVERIFY(label.height() < (lines + 1) * metrics.height());
}

void tst_namelabel::aLongNameAsksForEightyLettersAtMost()
{
    NameLabel label;
    styleLikeTheForms(label, QStringLiteral("Наименование электрической сети: ") + kLongWord);
    QVERIFY(label.sizeHint().width() > 3000);
    QCOMPARE(label.minimumSizeHint().width(), 80 * label.fontMetrics().averageCharWidth());
    QCOMPARE(label.minimumSizeHint().height(), label.sizeHint().height());
}

QTEST_MAIN(tst_namelabel)
#include "tst_namelabel.moc"
