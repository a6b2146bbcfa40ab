#include "data/FormWindows.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace {

bool isFormWindow(const QWidget *widget)
{
    if (!widget->isWindow() || qobject_cast<const QDialog *>(widget) || qobject_cast<const QMainWindow *>(widget))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

void centre(QWidget *window)
{
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible())
        owner = nullptr;
    const QRect screen = (owner ? owner->screen() : window->screen())->availableGeometry();
    QRect placed(QPoint(), window->frameGeometry().size());
    placed.moveCenter(owner ? owner->frameGeometry().center() : screen.center());
    // A window larger than its owner still starts on the screen, title bar first.
    placed.moveLeft(qMax(screen.left(), qMin(placed.left(), screen.right() + 1 - placed.width())));
    placed.moveTop(qMax(screen.top(), qMin(placed.top(), screen.bottom() + 1 - placed.height())));
    window->move(placed.topLeft());
}

class FormWindowRules : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // Not when the window system shows it again (leaving the minimised state).
            if (!event->spontaneous() && isFormWindow(widget))
                centre(widget);
            return false;
        case QEvent::KeyPress:
            // Only an Escape that reached the window itself: a field or a list that
            // uses the key (closing a pop-up, cancelling an edit) keeps it.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
                && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && isFormWindow(widget)
                && widget->parentWidget()) {
                widget->close();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

} // namespace

void installFormWindowRules()
{
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("formWindowRules");
    if (app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *rules = new FormWindowRules(app);
    rules->setObjectName(name);
    app->installEventFilter(rules);
}

QWidget *messageParent(QWidget *form)
{
    if (form->isVisible())
        return form;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return form;
}
