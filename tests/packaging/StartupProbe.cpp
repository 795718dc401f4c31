// Loaded into the real program (LD_PRELOAD) to report what its start-up shows, on
// standard output:
//   message: TEXT        for every message box, which it then closes with OK
//   tree:                once the main window is up, followed by the category tree, one
//   <two spaces per level>ITEM   line per item
// and then ends the program with status 0. A program that shows no main window within
// a minute is ended with status 3.
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

const QString kMainWindowTitle = QStringLiteral("Tessaly2010 - 2010Parvex");

void printLine(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void printItem(const QTreeWidgetItem* item, int depth) {
    printLine(QString(depth * 2, QLatin1Char(' ')) + item->text(0));
    for (int i = 0; i < item->childCount(); ++i) {
        printItem(item->child(i), depth + 1);
    }
}

// The category tree: the main window's tree on show (the search results' tree is hidden
// at start).
const QTreeWidget* categoryTree(const QWidget* window) {
    for (const QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
        if (tree->isVisible()) {
            return tree;
        }
    }
    return nullptr;
}

// One look at the windows; true when the main window has been reported.
bool look() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            printLine(QStringLiteral("message: ") + box->text());
            box->done(QMessageBox::Ok);
            return false;
        }
        if (window->windowTitle() == kMainWindowTitle) {
            printLine(QStringLiteral("tree:"));
            if (const QTreeWidget* tree = categoryTree(window)) {
                for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                    printItem(tree->topLevelItem(i), 0);
                }
            }
            return true;
        }
    }
    return false;
}

void startProbe() {
    // The web engine's helper processes have no windows to look at.
    qunsetenv("LD_PRELOAD");
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    auto* timer = new QTimer(QCoreApplication::instance());
    const QDeadlineTimer deadline(60000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline] {
        if (look()) {
            timer->stop();
            QCoreApplication::exit(0);
        } else if (deadline.hasExpired()) {
            printLine(QStringLiteral("probe: no main window within a minute"));
            std::exit(3);
        }
    });
    timer->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
