#include "platform/dialogs/GuardedApplication.h"

#include "platform/dialogs/MessageBoxes.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QApplication::activeWindow(), e);
    } catch (...) {
        reportError(QApplication::activeWindow(), QStringLiteral("程序内部发生未知错误。"));
    }
    return false;
}
