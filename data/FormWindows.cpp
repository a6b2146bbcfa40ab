#include "data/FormWindows.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const char kContentArea[] = "screenFitArea";
// Marks the native window of a window shown before its frame was known.
const char kFrameAwaited[] = "screenFitFrameAwaited";

bool isWindowOfItsOwn(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

bool isFormWindow(const QWidget *widget)
{
    return isWindowOfItsOwn(widget) && !qobject_cast<const QDialog *>(widget)
           && !qobject_cast<const QMainWindow *>(widget);
}

// The frame that the window manager has put around the window, as its native
// window knows it (the widget's copy is renewed only when the window next
// moves or is resized); empty while unknown, and for a frame with a negative
// side, which Qt reads while the window manager is still taking the window in.
QMargins nativeFrameOf(const QWidget *window)
{
    const QWindow *native = window->windowHandle();
    const QMargins frame = native ? native->frameMargins() : QMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return QMargins();
    return frame;
}

// The window manager's frame around the window; the last one it had while it
// is hidden, and before the window has been shown with one its size is
// unknown, so room for a title bar is kept.
QMargins frameOf(const QWidget *window)
{
    QMargins known = nativeFrameOf(window);
    if (known.isNull()) {
        const QRect frame = window->frameGeometry();
        const QRect inside = window->geometry();
        known = QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                         frame.bottom() - inside.bottom());
    }
    if (!known.isNull() || window->isVisible())
        return known;
    return QMargins(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

// Moves the window's layout, and the widgets it holds, into a scroll area
// that becomes the window's only content.
void scrollContent(QWidget *window)
{
    QLayout *layout = window->layout();
    if (!layout || window->findChild<QScrollArea *>(QLatin1String(kContentArea), Qt::FindDirectChildrenOnly))
        return;
    const QList<QWidget *> children = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    auto *content = new QWidget;
    content->setLayout(layout); // takes the layout off the window
    for (QWidget *child : children)
        if (!child->isWindow())
            child->setParent(content); // one hidden on purpose stays hidden
    auto *area = new QScrollArea(window);
    area->setObjectName(QLatin1String(kContentArea));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto *only = new QVBoxLayout(window);
    only->setContentsMargins(0, 0, 0, 0);
    only->addWidget(area);
    area->show();
}

// A window manager frames a window only once it is mapped, after show(), and
// on X11 Qt learns the frame's size later still: a window fitted without its
// frame is fitted again, once, when it is first exposed with its frame known.
// Not before: while the window manager takes the window in, the frame Qt reads
// can have a passing size.
void awaitFrame(QWidget *window)
{
    if (QWindow *native = window->windowHandle())
        native->setProperty(kFrameAwaited, nativeFrameOf(window).isNull() ? QVariant(true) : QVariant());
}

void fitOnceFramed(QWindow *native)
{
    if (!native->property(kFrameAwaited).toBool())
        return;
    QWidget *window = QWidget::find(native->winId());
    if (!window || nativeFrameOf(window).isNull())
        return;
    native->setProperty(kFrameAwaited, QVariant());
    fitWindowToScreen(window);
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
        if (event->type() == QEvent::Expose && watched->isWindowType())
            fitOnceFramed(static_cast<QWindow *>(watched));
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // Not when the window system shows it again (leaving the minimised state).
            if (event->spontaneous() || !isWindowOfItsOwn(widget))
                return false;
            // A message box wraps its text to the screen as it shows: measured
            // before, a long text would read as one line wider than the screen.
            if (qobject_cast<QMessageBox *>(widget))
                QTimer::singleShot(0, widget, [widget] { fitWindowToScreen(widget); });
            else
                fitWindowToScreen(widget);
            if (isFormWindow(widget))
                centre(widget);
            awaitFrame(widget);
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

void fitWindowToScreen(QWidget *window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen) || !window->screen())
        return;
    const QRect screen = window->screen()->availableGeometry();
    const QSize room = screen.marginsRemoved(frameOf(window)).size();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (least.width() > room.width() || least.height() > room.height())
        scrollContent(window);
    QRect content = window->geometry();
    if (content.width() > room.width() || content.height() > room.height()) {
        // A size the window had to have gives way to the screen.
        window->setMinimumSize(window->minimumSize().boundedTo(room));
        content.setSize(content.size().boundedTo(room));
    }
    // Wrapped text (a long name) takes more lines the narrower it is: the
    // window gets the height its content needs at its width, as the screen allows.
    if (QLayout *layout = window->layout(); layout && layout->hasHeightForWidth())
        content.setHeight(qBound(content.height(), layout->minimumHeightForWidth(content.width()), room.height()));
    const QRect frame = content.marginsAdded(frameOf(window));
    QPoint at = frame.topLeft();
    at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - frame.width())));
    at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - frame.height())));
    content.translate(at - frame.topLeft());
    // Placed by its content in one step: move() would place the frame by the
    // widget's own copy of it, which may not know the frame yet.
    if (content != window->geometry())
        window->setGeometry(content);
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
