#include "app/MainWindow.h"
#include "data/DesktopOpen.h"
#include "data/FormWindows.h"
#include "data/ProgramLanguage.h"

#include <QApplication>
#include <QMessageBox>
#include <QSharedMemory>
#include <QSystemSemaphore>

namespace {
// Takes the one-byte marker segment of a running instance. A segment left by
// a crashed instance has no process attached: attaching and detaching again
// removes it, so only a live instance keeps the creation from succeeding.
bool claimSingleInstance(QSharedMemory &marker)
{
    if (marker.attach(QSharedMemory::ReadWrite))
        marker.detach();
    if (marker.create(1, QSharedMemory::ReadWrite))
        return true;
    return marker.error() != QSharedMemory::AlreadyExists;
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installProgramLanguage();
    installFormWindowRules();

    QSystemSemaphore semaphore(QStringLiteral("Vintaro4Sem"), 1, QSystemSemaphore::Open);
    semaphore.acquire();
    QSharedMemory marker(QStringLiteral("Vintaro4SM"));
    const bool first = claimSingleInstance(marker);
    semaphore.release();
    if (!first) {
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setWindowModality(Qt::ApplicationModal);
        box.setText(QObject::tr("ПК Винтаро 4.0 уже запущен.\nВы можете запустить только один экземпляр приложения."));
        box.exec();
        return 1;
    }

    DesktopFileOpener fileOpener;
    MainWindow window;
    return app.exec();
}
