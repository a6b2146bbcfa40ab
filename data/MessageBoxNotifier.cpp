/*
 * Shows each notice as a modal message box on the given parent, returning once the user presses
 * OK.
 */
#include "data/MessageBoxNotifier.h"

#include <QMessageBox>

void MessageBoxNotifier::information(const QString &title, const QString &text)
{
    QMessageBox::information(m_parent, title, text, QMessageBox::Ok);
}

void MessageBoxNotifier::critical(const QString &title, const QString &text)
{
    QMessageBox::critical(m_parent, title, text, QMessageBox::Ok);
}
