#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QUrl;
class QWidget;

// What a window says when nothing opens its file: the title and the text of
// the box, %1 standing for the file's full path.
struct OpenRefusal
{
    QString title;
    QString text;
};

// The box of a file that is there but that no application took.
OpenRefusal fileNotOpened();

// Hands an existing local file to the desktop's default application and
// returns at once. When no application takes it, says so over parent with the
// refusal, followed, where the desktop's opener ran and failed, by its exit
// status, then calls onFailure. That happens before the return (which gives
// false) when the desktop refuses the file at once, or later, while parent
// lives, when the opener started (the return gives true) and then fails.
bool openWithDefaultApplication(QWidget *parent, const QString &path, const OpenRefusal &refusal = fileNotOpened(),
                                const std::function<void()> &onFailure = {});

// Qt on Linux counts a file as opened as soon as xdg-open has started, whatever
// xdg-open then finds. While one of these lives it is the desktop's handler of
// file URLs (the program makes one at start): it runs xdg-open itself and
// watches its exit, so that openWithDefaultApplication can tell the user.
// An opener still running after a few seconds has started an application that
// holds the file, and counts as a success. Without xdg-open the platform's own
// answer stands.
class DesktopFileOpener : public QObject
{
    Q_OBJECT
public:
    DesktopFileOpener();
    ~DesktopFileOpener() override;

public slots:
    void open(const QUrl &url);
};
