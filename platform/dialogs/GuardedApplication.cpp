#include "platform/dialogs/GuardedApplication.h"

#include "platform/dialogs/MessageBoxes.h"

#include <QWidget>

namespace {

// The window the error box belongs to: the window of the widget whose event failed, so that
// a platform placing windows itself (Wayland) shows the box over that window; the active
// window for other objects.
QWidget* errorParent(QObject* receiver) {
    if (receiver != nullptr && receiver->isWidgetType()) {
        return static_cast<QWidget*>(receiver)->window();
    }
    return QApplication::activeWindow();
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv, MessageBoxes& boxes)
    : QApplication(argc, argv), boxes_(boxes) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        boxes_.reportError(errorParent(receiver), e);
    } catch (...) {
        boxes_.reportError(errorParent(receiver), QStringLiteral("程序内部发生未知错误。"));
    }
    return false;
}
