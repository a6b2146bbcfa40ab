/*
 * Drives the scheme viewer window of the running program through its menu action and mouse clicks
 * on its tree, and checks what the tree and the detail labels show against the SCHEME and
 * TYPE_SCHEME tables, read through the fixture's database handle. init gives every scheme that
 * lacks one a picture path, then starts the program, so the program reads the changed rows. Each
 * test opens the viewer, clicks items and compares details(), one string holding the name, the
 * description and the centre colour of the shown picture. Pictures are drawn as one-colour PNG
 * files, so the colour alone tells which file the viewer loaded.
 */
#include "app/MainWindow.h"
#include "handbook/CfusionSchemeForm.h"
#include "tests/app/StartedProgramFixture.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>


namespace {

// A small picture of one colour.
bool drawPicture(const QString &path, const QColor &colour)
{
    // Every pixel carries the colour, so details() sampling the centre (6, 3) reads it back; RGB32
    // has no alpha that could change the colour name.
    QImage picture(12, 6, QImage::Format_RGB32);
    picture.fill(colour);
    // Parent directories of a scheme path such as /Image/Schemes/... under the working directory
    // may not exist yet, so mkpath runs before save; the result is false if either step fails.
    return QDir().mkpath(QFileInfo(path).path()) && picture.save(path, "PNG");
}

// Column-0 texts of the top-level items in tree order; an empty tree gives an empty list.
QStringList topLevelTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// Children are listed whether or not the item is expanded, so the schemes can be compared before
// any click.
QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

} // namespace

class TestSchemeViewer : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    CfusionSchemeForm *viewer() const { return m_app->window.fusionSchemeForm; }
    // findChild looks up by object name, so these helpers depend on the form's object names, not
    // on any member of the form.
    QTreeWidget *tree() const { return viewer()->findChild<QTreeWidget *>(QStringLiteral("treeWidget")); }
    QLabel *label(const char *name) const { return viewer()->findChild<QLabel *>(QLatin1String(name)); }
    void openViewer()
    {
        // Opens the viewer the way a user does, through the menu action found by its object name.
        m_app->window.findChild<QAction *>(QStringLiteral("action_13"))->trigger();
        QVERIFY(viewer()->isVisible());
    }
    void click(QTreeWidgetItem *item)
    {
        // Scrolling first keeps the item inside the viewport, so visualItemRect gives a rectangle
        // the click can hit.
        tree()->scrollToItem(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
    }
    // What the detail area shows: code|description|colour of the picture's centre, or "none".
    QString details() const
    {
        // A label with no pixmap returns a null one, reported as "none"; a shown picture is named
        // by its centre pixel, e.g. "#ff0000".
        const QPixmap picture = label("sheme_img")->pixmap(Qt::ReturnByValue);
        const QString colour = !picture.isNull()
                                   ? picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2).name()
                                   : QStringLiteral("none");
        return label("name")->text() + QLatin1Char('|') + label("description")->text() + QLatin1Char('|') + colour;
    }
    QString firstScheme(int type, const char *column) const
    {
        // The column is inserted first and the type second; ordering by numposition picks the
        // scheme shown as the first child of that type.
        return m_db->scalar(QStringLiteral("SELECT %1 FROM SCHEME WHERE t_sc_id = %2 ORDER BY numposition LIMIT 1")
                                .arg(QLatin1String(column))
                                .arg(type));
    }

private slots:
    void init();
    void cleanup();
    void typesAndSchemesAppearInOrder();
    void aTypeShowsItsFirstScheme();
    void picturesOnlyFromInsideTheWorkingDirectory();
};

void TestSchemeViewer::init()
{
    // The rows change before startWithJournal, so the program sees the filled-in picture paths.
    // The leading slash lets tests append these paths to QDir::currentPath().
    openDatabase();
    // Every scheme names its picture (the automatic and combined entries name none).
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHEME SET img = '/Image/Schemes/' || name || '.png' "
                                      "WHERE coalesce(img, '') = ''")));
    startWithJournal();
}

void TestSchemeViewer::cleanup()
{
    closeProgram();
}

void TestSchemeViewer::typesAndSchemesAppearInOrder()
{
    // Highest log id before the viewer opens; coalesce gives 0 on an empty log, so every later row
    // counts.
    const QString mark = m_db->scalar(QStringLiteral("SELECT coalesce(max(Id), 0) FROM Log"));
    openViewer();
    QCOMPARE(viewer()->windowTitle(), QStringLiteral("Схемы плавки"));
    // The viewer opens for reading only: its add, edit and delete buttons stay hidden.
    for (const char *hidden : {"addButton", "editButton", "deleteButton"})
        QVERIFY2(!viewer()->findChild<QPushButton *>(QLatin1String(hidden))->isVisible(), hidden);
    QVERIFY(tree()->isHeaderHidden());
    QCOMPARE(topLevelTexts(tree()), QStringList({"Постоянный ток", "Переменный ток", "Трос"}));
    // Type ids 1 to 3 sit at tree positions 0 to 2, each collapsed, with its schemes listed in
    // numposition order.
    for (int type = 0; type < 3; ++type) {
        QVERIFY(!tree()->topLevelItem(type)->isExpanded());
        QCOMPARE(childTexts(tree()->topLevelItem(type)),
                 m_db->rows(QStringLiteral("SELECT description FROM SCHEME WHERE t_sc_id = %1 ORDER BY numposition")
                                .arg(type + 1)));
    }
    // Nothing is selected yet: both texts are empty and there is no picture.
    QCOMPARE(details(), QStringLiteral("||none"));

    // Re-opened after the rows changed: the new tree, the last details kept until a click.
    click(tree()->topLevelItem(2));
    const QString shownBefore = details();
    viewer()->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    QVERIFY(!viewer()->isVisible());
    // A type added while the window is closed shows up as a fourth item on reopening, so the tree
    // is rebuilt each time the viewer opens.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO TYPE_SCHEME (t_sc_id, name) VALUES (10, 'Новый тип')")));
    openViewer();
    QCOMPARE(topLevelTexts(tree()), QStringList({"Постоянный ток", "Переменный ток", "Трос", "Новый тип"}));
    QCOMPARE(details(), shownBefore);
    // A type without schemes leaves the details as they were.
    click(tree()->topLevelItem(3));
    QCOMPARE(details(), shownBefore);
    // QString::arg replaces only %1, so the pattern keeps '%%', which LIKE treats like a single
    // '%'. Two openings and one close are expected; the clicks add no rows under this logger.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT Level, Logger, Message FROM Log WHERE Id > %1 AND Logger LIKE "
                                       "'%%fusionSchemeForm' ORDER BY Id")
                            .arg(mark)),
             QStringList({"DEBUG|Vintaro.handbook.fusionSchemeForm|Инициализация компонентов",
                          "DEBUG|Vintaro.handbook.fusionSchemeForm|Закрытие окна",
                          "DEBUG|Vintaro.handbook.fusionSchemeForm|Инициализация компонентов"}));
}

void TestSchemeViewer::aTypeShowsItsFirstScheme()
{
    // Only the first scheme of types 1 and 3 gets a file, red and blue; the other schemes have
    // none.
    QVERIFY(drawPicture(QDir::currentPath() + firstScheme(1, "img"), Qt::red));
    QVERIFY(drawPicture(QDir::currentPath() + firstScheme(3, "img"), Qt::blue));
    openViewer();
    QTreeWidgetItem *direct = tree()->topLevelItem(0);
    click(direct);
    const QString ofType = details();
    QCOMPARE(ofType, firstScheme(1, "name") + QLatin1Char('|') + firstScheme(1, "description")
                         + QStringLiteral("|#ff0000"));
    direct->setExpanded(true);
    // Showing a different scheme first makes the next comparison prove that child 0 shows the same
    // details as its type, not leftover ones.
    click(direct->child(1)); // another scheme in between
    QVERIFY(details() != ofType);
    click(direct->child(0));
    QCOMPARE(details(), ofType);

    // The last type's first scheme, clicked by itself.
    QTreeWidgetItem *wire = tree()->topLevelItem(2);
    wire->setExpanded(true);
    click(wire->child(0));
    QCOMPARE(details(), firstScheme(3, "name") + QLatin1Char('|') + firstScheme(3, "description")
                            + QStringLiteral("|#0000ff"));
    // Its second scheme has no picture drawn: the picture goes, the texts follow.
    QVERIFY(wire->childCount() > 1);
    // The colour turns to none while the name stays filled, so a missing file clears the old
    // picture instead of keeping it.
    click(wire->child(1));
    QVERIFY(details().endsWith(QStringLiteral("|none")));
    QVERIFY(!label("name")->text().isEmpty());
}

void TestSchemeViewer::picturesOnlyFromInsideTheWorkingDirectory()
{
    const QString img = firstScheme(1, "img");
    QVERIFY(drawPicture(QDir::currentPath() + img, Qt::red));
    // A picture path that climbs out of the working directory.
    QTemporaryDir elsewhere;
    QVERIFY(drawPicture(elsewhere.filePath(QStringLiteral("x.png")), Qt::green));
    // A path relative to the working directory with '/' put in front matches the form of the
    // stored paths; the next check makes sure it actually leaves through '..'.
    const QString climbing = QLatin1Char('/') + QDir::current().relativeFilePath(elsewhere.filePath(QStringLiteral("x.png")));
    QVERIFY(climbing.startsWith(QStringLiteral("/../")));
    // Every type-3 scheme points at the green file outside, yet the expected colour is none, never
    // green.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE SCHEME SET img = '%1' WHERE t_sc_id = 3").arg(climbing)));
    openViewer();
    click(tree()->topLevelItem(2));
    QCOMPARE(details(), firstScheme(3, "name") + QLatin1Char('|') + firstScheme(3, "description")
                            + QStringLiteral("|none"));

    // Run from another directory: the texts still show, the picture stays empty.
    const QString home = QDir::currentPath();
    QTemporaryDir other;
    // The red file still exists under the old directory, but after the change the expected picture
    // is none, so the path is resolved against the directory current at click time.
    QVERIFY(QDir::setCurrent(other.path()));
    click(tree()->topLevelItem(0));
    const QString shown = details();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the process inside a temporary directory that is removed on return.
    QVERIFY(QDir::setCurrent(home));
    QCOMPARE(shown, firstScheme(1, "name") + QLatin1Char('|') + firstScheme(1, "description")
                        + QStringLiteral("|none"));
}

QTEST_MAIN(TestSchemeViewer)
#include "tst_schemeviewer.moc"
