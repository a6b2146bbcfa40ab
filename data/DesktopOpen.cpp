#include "data/DesktopOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// How long an opener may take to say that nothing opens the file. An opener
// that runs longer is running the application it found.
const int kOpenerAnswerMs = 5000;

// What the opener found for the file openWithDefaultApplication hands over.
struct OpenerAnswer
{
    bool opened = true;
    QString why; // the opener's exit status, when it failed
};
OpenerAnswer *pendingAnswer = nullptr;

void answer(bool opened, const QString &why = QString())
{
    if (!pendingAnswer)
        return;
    pendingAnswer->opened = opened;
    pendingAnswer->why = why;
}

// The exit codes xdg-open documents.
QString exitCodeMeaning(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("ошибка в командной строке");
    case 2:
        return QStringLiteral("файл не найден");
    case 3:
        return QStringLiteral("не найдена программа для файлов этого типа");
    case 4:
        return QStringLiteral("программа для файлов этого типа не смогла его открыть");
    default:
        return QString();
    }
}

QString openerFailure(const QProcess &process)
{
    const QString opener = QStringLiteral("Программа открытия файлов (xdg-open) ");
    if (process.exitStatus() == QProcess::CrashExit)
        return opener + QStringLiteral("завершилась аварийно.");
    const QString meaning = exitCodeMeaning(process.exitCode());
    return opener + QStringLiteral("завершилась с кодом %1").arg(process.exitCode())
           + (meaning.isEmpty() ? QString() : QStringLiteral(": ") + meaning) + QLatin1Char('.');
}

} // namespace

OpenRefusal fileNotOpened()
{
    return {QStringLiteral("Ошибка"), QStringLiteral("Файл есть, но ни одно приложение не открыло его:\n%1\n\n"
                                                    "Установите программу для просмотра таких файлов или откройте "
                                                    "файл вручную.")};
}

bool openWithDefaultApplication(QWidget *parent, const QString &path, const OpenRefusal &refusal)
{
    OpenerAnswer found;
    pendingAnswer = &found;
    const bool handed = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    pendingAnswer = nullptr;
    if (handed && found.opened)
        return true;
    QString text = refusal.text.arg(QDir::toNativeSeparators(path));
    if (!found.why.isEmpty())
        text += QStringLiteral("\n\n") + found.why;
    QMessageBox::critical(parent, refusal.title, text, QMessageBox::Ok);
    return false;
}

DesktopFileOpener::DesktopFileOpener()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

DesktopFileOpener::~DesktopFileOpener()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void DesktopFileOpener::open(const QUrl &url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // Called from a handler, the desktop services go to the platform itself.
        answer(QDesktopServices::openUrl(url));
        return;
    }
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QEventLoop waiting;
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &waiting, &QEventLoop::quit);
    process->start(opener, {url.toLocalFile()});
    if (!process->waitForStarted()) {
        delete process;
        answer(QDesktopServices::openUrl(url));
        return;
    }
    // The window goes on painting; the user's input waits for the answer.
    QTimer::singleShot(kOpenerAnswerMs, &waiting, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        // The opener runs the application in the foreground: it has the file.
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                &QObject::deleteLater);
        answer(true);
        return;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    answer(opened, opened ? QString() : openerFailure(*process));
    delete process;
}
