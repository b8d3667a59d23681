#pragma once
// Fonts and painting need a GUI application; the GoogleTest main does not make one.

#include <QGuiApplication>

namespace ta::report::test {

inline void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    static int argc = 1;
    static char name[] = "report_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace ta::report::test
