// A program that holds a configuration list window, for the crash recovery test: run as
//   list_recovery_probe fill     a quote of two products; writes "ready <recovery file>" and
//                                runs until killed
//   list_recovery_probe quit     the same quote, then ends normally
//   list_recovery_probe start yes|no
//                                offers what a run left, answering yes or no; writes the
//                                question, then the list as its file holds it, and ends
// with its state in $XDG_STATE_HOME, as the program.
#include "app/ProcessSetup.h"
#include "configlist/DispositionList_Unit.h"
#include "listcore/ListFile.h"
#include "platform/dialogs/GuardedApplication.h"
#include "platform/view/HtmlView.h"
#include "tests/support/MessageRecorder.h"

#include <QCheckBox>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

ListItem product(const char* kind, const char* model, const char* price, int quantity) {
    ListItem item;
    item.kind = QString::fromUtf8(kind);
    item.model = QString::fromUtf8(model);
    item.price = QString::fromUtf8(price);
    item.quantity = quantity;
    item.productId = 3;
    return item;
}

void say(const QByteArray& text) {
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    processsetup::prepareHeadless();
    HtmlView::registerSchemes();
    GuardedApplication app(argc, argv, testMessageBoxes());
    const QStringList args = app.arguments().mid(1);
    // The boxes answer as the run was told to (filling and quitting ask nothing).
    MessageRecorder answer(args.value(1) == QLatin1String("yes"));
    Tfrm_DispositionList list(testMessageBoxes());
    if (args.value(0) == QLatin1String("start")) {
        const bool restored = list.offerRecovery();
        say(answer.texts().join(QLatin1Char('|')).toUtf8() + "\n");
        say(QByteArray(restored ? "restored" : "empty") + (list.quoteShown() ? " quote\n" : "\n"));
        say(writeListFile(list.Contents()));
        return 0;
    }
    list.findChild<QCheckBox*>(QStringLiteral("chk_Quote"))->setChecked(true);
    list.AddItem(product("处理器", "XR5-2110 <b>", "1299", 1));
    list.AddItem(product("内存", "DR-100", "299", 4));
    if (args.value(0) == QLatin1String("quit")) {
        return 0;
    }
    say("ready " + QFile::encodeName(ListRecovery::userFolder()) + "\n");
    return QApplication::exec();
}
