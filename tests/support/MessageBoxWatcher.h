#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Answers every message box that appears while it lives and records its title
// and text, so modal boxes never block an offscreen test. A box whose Russian
// text was read as Latin-1 fails the running test.
class MessageBoxWatcher : public QObject
{
    Q_OBJECT
public:
    struct Seen
    {
        QString title;
        QString text;
        QStringList buttons; // as they read, without the mnemonic's "&"
        QString window; // object name of the window the box sits on; empty without one
    };

    MessageBoxWatcher();
    // Buttons to press for the next boxes, in order; when empty, the default button
    // (or the escape/first button) is pressed.
    void answer(QMessageBox::StandardButton button) { m_answers.append(button); }
    // Saves a picture of the next box, before it is answered, as
    // screenshotPath(fileName), for a person to look at.
    void picture(const QString &fileName) { m_pictures.append(fileName); }
    const QList<Seen> &seen() const { return m_seen; }
    bool sawText(const QString &part) const;
    void clear() { m_seen.clear(); }

private:
    void poll();
    QTimer m_timer;
    QList<Seen> m_seen;
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_pictures;
};
