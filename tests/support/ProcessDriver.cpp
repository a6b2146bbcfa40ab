// Preloaded (LD_PRELOAD) into the real program by tests that run it as a
// process. Once the application object exists it reports every top-level
// window that becomes visible ("shown|<title>") and every message box
// ("box|<title>|<text>") on stderr, presses the default button of each box,
// and closes the window titled VINTARO_DRIVER_CLOSE once it has been shown.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {
void report(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().replace('\n', "\\n").constData());
    std::fflush(stderr);
}

void poll()
{
    static QSet<QWidget *> reported;
    const QString closeTitle = qEnvironmentVariable("VINTARO_DRIVER_CLOSE");
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            report(QStringLiteral("box|%1|%2").arg(box->windowTitle(), box->text()));
            QAbstractButton *button = box->defaultButton();
            if (!button)
                button = box->buttons().value(0);
            if (button)
                button->click();
            continue;
        }
        if (!reported.contains(window)) {
            reported.insert(window);
            report(QStringLiteral("shown|%1").arg(window->windowTitle()));
        }
        if (!closeTitle.isEmpty() && window->windowTitle() == closeTitle)
            QTimer::singleShot(0, window, &QWidget::close);
    }
}

void startDriver()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &poll);
    timer->start(50);
}
}

Q_COREAPP_STARTUP_FUNCTION(startDriver)
