// Printing the configuration list to a printer: a real CUPS scheduler started for the test,
// with one queue whose backend keeps each job's file and options in a folder.
#include "configlist/DispositionList_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/PdfText.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>

#include <cups/cups.h>

#include <gtest/gtest.h>

namespace {

// A CUPS backend written as a shell script. Run with no arguments, it prints the device line the
// scheduler uses to list it. For a job, it takes the job id as $1, the copies as $4, the options
// as $5 and the file as $6, reading standard input when $6 is absent. The job is written under a
// .tmp name and renamed last, so any job-N.pdf that exists is already complete; the test's wait on
// that file depends on this.
const char kBackend[] =
    "#!/bin/sh\n"
    "# capture:/folder keeps each job's file and its copies and options in the folder.\n"
    "if [ $# -eq 0 ]; then echo 'file capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
    "dir=\"${DEVICE_URI#capture:}\"\n"
    "cat \"${6:--}\" > \"$dir/job-$1.tmp\"\n"
    "printf '%s\\n%s\\n' \"$4\" \"$5\" > \"$dir/job-$1.options\"\n"
    "mv \"$dir/job-$1.tmp\" \"$dir/job-$1.pdf\"\n";

// A scheduler of its own in a temporary folder, listening on a socket there; the process's
// CUPS clients (libcups, the print dialog's printer list) talk to it through CUPS_SERVER.
class Scheduler {
public:
    Scheduler() {
        root_ = dir_.path();
        // These are the scheduler's spool, cache, state, log and temp folders, plus "out" where
        // the backend writes. bin/backend is needed because ServerBin below points at root/bin and
        // the scheduler looks for backends under it.
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "bin/backend"}) {
            QDir(root_).mkpath(QString::fromLatin1(sub));
        }
        // ServerBin is root/bin, so the installed daemon helpers are linked in for the scheduler
        // to find there.
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), root_ + QStringLiteral("/bin/daemon"));
        const QString backend = dir_.write(QStringLiteral("bin/backend/capture"), kBackend);
        // The backend is readable and executable by group and others as well, so the scheduler can
        // run it as another user.
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::ExeGroup);
        // The scheduler runs its backends as the user "lp": the folders must let it in.
        QFile::setPermissions(root_, QFile::permissions(root_) | QFile::ExeOther |
                                         QFile::ReadOther);
        // Sets every permission flag Qt defines, so a backend running as another user can create
        // and rename job files here.
        QFile::setPermissions(outDir(), QFile::Permissions(0x7777));
        // The scheduler listens only on a socket inside the temporary folder. The location and the
        // default policy allow every request, which lets lpadmin add the queue without
        // authentication.
        dir_.write(QStringLiteral("cupsd.conf"),
                   QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nErrorLog %1/log/error_log\n"
                                  "WebInterface No\nBrowsing No\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                  "  </Limit>\n</Policy>\n")
                       .arg(root_)
                       .toUtf8());
        // Every folder the scheduler writes to lies under root_; only DataDir points at the
        // installed data files.
        dir_.write(QStringLiteral("cups-files.conf"),
                   QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                  "StateDir %1/state\nTempDir %1/tmp\nServerBin %1/bin\n"
                                  "DataDir /usr/share/cups\nErrorLog %1/log/error_log\n"
                                  "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                       .arg(root_)
                       .toUtf8());
        // libcups keeps the server (and its connection) of its first use: name it anew.
        const QByteArray socket = (root_ + QStringLiteral("/cups.sock")).toLocal8Bit();
        // The environment variable reaches child processes such as lpadmin, while cupsSetServer
        // covers libcups inside this process.
        qputenv("CUPS_SERVER", socket);
        cupsSetServer(socket.constData());
        // The scheduler's own output goes to the test's output.
        daemon_.setProcessChannelMode(QProcess::ForwardedChannels);
        // -f keeps cupsd in the foreground, so QProcess owns it and terminate() in stop() reaches
        // it; -c and -s name the two files written above. The start is not awaited; addQueue
        // retries until the socket answers.
        daemon_.start(QStringLiteral("cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), root_ + "/cupsd.conf",
                       QStringLiteral("-s"), root_ + "/cups-files.conf"});
    }
    ~Scheduler() {
        stop();
        // Cleared after the scheduler has stopped, so later libcups use in the process goes back
        // to the default server.
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    void stop() {
        daemon_.terminate();
        // Gives the scheduler up to 10 seconds to exit.
        daemon_.waitForFinished(10000);
    }

    // Adds the queue `name` once the scheduler answers; false when it never does.
    bool addQueue(const QString& name) {
        return waitFor(
            [&] {
                // Each try runs a fresh lpadmin. -E enables the queue and lets it accept jobs, and
                // -v points it at the capture backend with the out folder. -m raw hands the job's
                // data to the backend without filters, so the kept file is what Qt sent.
                QProcess lpadmin;
                lpadmin.start(QStringLiteral("lpadmin"),
                              {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                               QStringLiteral("capture:") + outDir(), QStringLiteral("-m"),
                               QStringLiteral("raw")});
                // A failed run, for example while the socket does not exist yet, makes waitFor try
                // again until 30 seconds have passed.
                return lpadmin.waitForFinished(10000) && lpadmin.exitCode() == 0;
            },
            30000);
    }
    QString outDir() const { return root_ + QStringLiteral("/out"); }
    QString errorLog() const {
        QFile log(root_ + QStringLiteral("/log/error_log"));
        // Returns empty when the log is not there yet; the text is only used as the message of
        // failing assertions.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private:
    // Declared first, so it is destroyed last, after the destructor has stopped the daemon that
    // writes into it.
    TempDir dir_;
    QString root_;
    QProcess daemon_;
};

// Returns the list window's view, found among its children by the name "WB".
HtmlView& listView(const Tfrm_DispositionList& list) {
    return (*control<HtmlView>(list, "WB"));
}

TEST(CupsPrint, TheListGoesToThePrinterWithCopiesAndPageRange) {
    TempDir home;
    // User-scope settings go to the temporary home, so the page setup written back after the print
    // does not touch the real user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    Scheduler cups;
    // On failure, the scheduler's error log is printed with the assertion.
    ASSERT_TRUE(cups.addQueue(QStringLiteral("parvex-test"))) << cups.errorLog().toStdString();

    MessageRecorder messages;
    Tfrm_DispositionList list(testMessageBoxes());
    list.AddItem(QStringLiteral("显卡"), QStringLiteral("GT-9000"));
    list.AddItem(QStringLiteral("内存"), QStringLiteral("DDR3 2G"));
    // The print dialog's answer: the queue by name, output through CUPS rather than to a file, two
    // copies and page 1 only. Returning true accepts the dialog.
    listView(list).setPrintDialog([](QPrinter& printer) {
        printer.setPrinterName(QStringLiteral("parvex-test"));
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setCopyCount(2);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(1, 1);
        return true;
    });
    (*control<QPushButton>(list, "btn_Print")).click();

    // The job is handed over once the printout is made; the backend writes it a moment later.
    const QString job = cups.outDir() + QStringLiteral("/job-1.pdf");
    // The scheduler is new, so this first job gets id 1. The file appears only after the backend's
    // rename.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(job); }, 30000)) << cups.errorLog().toStdString();
    // No message box means the list reported no print failure.
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    const QStringList pages = pdfPageTexts(job);
    ASSERT_EQ(pages.size(), 1);
    for (const char* part : {"我的配置单", "显卡", "GT-9000", "内存", "DDR3 2G",
                             "官方网址:http://www.parvex2010.cn"}) {
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(part))) << part;
    }
    // The delete links are hidden while printing, so their text must not reach the printout.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("删除")));

    QFile options(cups.outDir() + QStringLiteral("/job-1.options"));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(options.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("2")); // copies
    // page-ranges=1 is the CUPS option that the page range 1 to 1 must turn into.
    EXPECT_TRUE(lines.value(1).split(QLatin1Char(' ')).contains(QStringLiteral("page-ranges=1")))
        << lines.value(1).toStdString();
}

TEST(CupsPrint, ASchedulerThatIsGoneIsReported) {
    TempDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    Scheduler cups;
    ASSERT_TRUE(cups.addQueue(QStringLiteral("parvex-test")));
    MessageRecorder messages;
    Tfrm_DispositionList list(testMessageBoxes());
    list.AddItem(QStringLiteral("显卡"), QStringLiteral("GT-9000"));
    // The printer chosen, then the scheduler ends before the job reaches it.
    listView(list).setPrintDialog([&cups](QPrinter& printer) {
        printer.setPrinterName(QStringLiteral("parvex-test"));
        printer.setOutputFormat(QPrinter::NativeFormat);
        // Stopping here means the printer name is valid when chosen, but the scheduler is gone
        // when the job is sent.
        cups.stop();
        return true;
    });
    (*control<QPushButton>(list, "btn_Print")).click();
    // The failure arrives asynchronously, so the test polls for the message box, then expects
    // exactly one.
    ASSERT_TRUE(waitFor([&] { return !messages.shown().isEmpty(); }, 30000));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(
        QStringLiteral("打印机“parvex-test”没有接受打印任务：")))
        << messages.shown()[0].text.toStdString();
    // The links are back and the standard page setup written, as after any print.
    EXPECT_EQ(pagesync::evaluate(listView(list), QStringLiteral(
                  "return document.querySelector('[id=\"del\"]').style.display;")),
              QString());
    // The list writes its page setup to this INI file under the temporary home. The footer value
    // checked is the one written back after every print, whether it succeeded or not.
    QSettings stored(home.path() + QStringLiteral("/parvex/2010Parvex.conf"), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("PageSetup/footer")).toString(), QStringLiteral("&u&b&d"));
}

} // namespace
