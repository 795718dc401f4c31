#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

// The child of `owner` whose objectName is `name`, as a T. A missing child ends the test
// with an error that names it.
template <typename T>
T& namedChild(const QObject& owner, const QString& name) {
    T* found = owner.findChild<T*>(name);
    if (found == nullptr) {
        throw std::runtime_error("no child named " + name.toStdString() + " in " +
                                 owner.objectName().toStdString());
    }
    return *found;
}
