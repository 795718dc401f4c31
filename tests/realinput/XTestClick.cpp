/*
 * Sends synthetic pointer and key events to the X server through XTest, opening its own display
 * connection on each call and closing it before returning.
 */
#include "tests/realinput/XTestClick.h"

#include <X11/extensions/XTest.h>
#include <X11/Xlib.h>

bool xtestClick(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // Screen -1 moves the pointer on whichever screen it is on now.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

bool xtestKeys(const QStringList& keys) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool known = true;
    const auto tap = [&](const QString& name, bool press) {
        const KeySym symbol = XStringToKeysym(name.toLatin1().constData());
        // An unknown name and a symbol with no keycode on this keyboard both give 0. The key is
        // skipped, and the keys after it are still sent.
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) {
            known = false;
            return;
        }
        XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
    };
    for (const QString& key : keys) {
        const bool withControl = key.startsWith(QStringLiteral("ctrl+"));
        // "ctrl+a" gives "a", the text after the five-character prefix.
        const QString name = withControl ? key.mid(5) : key;
        if (withControl) {
            tap(QStringLiteral("Control_L"), true);
        }
        tap(name, true);
        tap(name, false);
        if (withControl) {
            tap(QStringLiteral("Control_L"), false);
        }
        XFlush(display);
    }
    XCloseDisplay(display);
    return known;
}
