#pragma once

#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

// The control of `window` whose objectName is `name`, as class T: the window itself when
// it carries the name, else one of its children. A missing control, or one of another
// class, throws, which fails the running test (and stops a benchmark) instead of letting
// it go on with null.
template <class T> T* control(const QWidget& window, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    T* found = window.objectName() == wanted ? qobject_cast<T*>(const_cast<QWidget*>(&window))
                                             : nullptr;
    // A control of this window, or a window it owns, but no control of such a window (the
    // list window has a "WB" of its own).
    for (T* child : window.findChildren<T*>(wanted)) {
        if (found == nullptr && (child->isWindow() || child->window() == window.window())) {
            found = child;
        }
    }
    if (found == nullptr) {
        throw std::runtime_error(std::string("the window has no control ") + name + " of class " +
                                 T::staticMetaObject.className());
    }
    return found;
}

// A part of `owner` that is no widget (a handler object, a keeper) found by its objectName,
// as class T; a missing one throws as control() does.
template <class T> T* part(const QObject& owner, const char* name) {
    T* found = owner.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no part ") + name + " of class " +
                                 T::staticMetaObject.className());
    }
    return found;
}
