#pragma once
// A window's control by its name; a missing one ends the test run at once.

#include <QString>
#include <QWidget>

namespace ta::screens::search {

template <typename T>
T* Find(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no control %s", name);
    return child;
}

}  // namespace ta::screens::search
