#include "data/DesktopOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// How long an opener may take to say that nothing opens the file. An opener
// that runs longer is running the application it found.
const int kOpenerAnswerMs = 5000;

// A file handed to the desktop and what to do when no application takes it.
struct OpenRequest
{
    QPointer<QWidget> parent;
    QString path;
    OpenRefusal refusal = fileNotOpened();
    std::function<void()> onFailure;
    bool refusedAtOnce = false;
};
// The request openWithDefaultApplication hands over while the desktop services
// call the handler.
OpenRequest *pendingRequest = nullptr;

void refuse(const OpenRequest &request, const QString &why)
{
    QString text = request.refusal.text.arg(QDir::toNativeSeparators(request.path));
    if (!why.isEmpty())
        text += QStringLiteral("\n\n") + why;
    QMessageBox::critical(request.parent, request.refusal.title, text, QMessageBox::Ok);
    if (request.onFailure)
        request.onFailure();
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

bool openerSucceeded(const QProcess &process)
{
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QProcess *startOpener(const QString &opener, const QUrl &url, QObject *owner)
{
    auto *process = new QProcess(owner);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(opener, {url.toLocalFile()});
    if (process->waitForStarted())
        return process;
    delete process;
    return nullptr;
}

// Tells of a failure the opener reports before its deadline; the process goes
// when it ends, however late.
void watchOpener(QProcess *process, const OpenRequest &request)
{
    auto *deadline = new QTimer(process);
    deadline->setSingleShot(true);
    deadline->start(kOpenerAnswerMs);
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     [process, deadline, request] {
                         process->deleteLater();
                         if (!deadline->isActive() || openerSucceeded(*process))
                             return;
                         // A window closed meanwhile went with the program's closing: nobody to tell.
                         if (request.parent)
                             refuse(request, openerFailure(*process));
                     });
}

} // namespace

OpenRefusal fileNotOpened()
{
    return {QStringLiteral("Ошибка"), QStringLiteral("Файл есть, но ни одно приложение не открыло его:\n%1\n\n"
                                                    "Установите программу для просмотра таких файлов или откройте "
                                                    "файл вручную.")};
}

bool openWithDefaultApplication(QWidget *parent, const QString &path, const OpenRefusal &refusal,
                                const std::function<void()> &onFailure)
{
    OpenRequest request{parent, path, refusal, onFailure};
    pendingRequest = &request;
    const bool handed = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    pendingRequest = nullptr;
    if (handed && !request.refusedAtOnce)
        return true;
    refuse(request, QString());
    return false;
}

DesktopFileOpener::DesktopFileOpener()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

DesktopFileOpener::~DesktopFileOpener()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Ending an opener that still runs leaves the application it started to the
    // user; only the watch ends, silently.
    for (QProcess *process : findChildren<QProcess *>()) {
        process->blockSignals(true);
        process->kill();
        process->waitForFinished();
    }
}

void DesktopFileOpener::open(const QUrl &url)
{
    OpenRequest *request = pendingRequest;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    QProcess *process = opener.isEmpty() ? nullptr : startOpener(opener, url, this);
    if (process) {
        watchOpener(process, request ? *request : OpenRequest{});
        return;
    }
    // Called from a handler, the desktop services go to the platform itself.
    if (!QDesktopServices::openUrl(url) && request)
        request->refusedAtOnce = true;
}
