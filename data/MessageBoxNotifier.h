#pragma once

#include "data/IUserNotifier.h"

class QWidget;

// Tells the user through modal message boxes with an OK button.
class MessageBoxNotifier : public IUserNotifier
{
public:
    explicit MessageBoxNotifier(QWidget *parent) : m_parent(parent) {}
    void information(const QString &title, const QString &text) override;
    void critical(const QString &title, const QString &text) override;

private:
    QWidget *m_parent;
};
