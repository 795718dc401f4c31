#pragma once

#include "main/params_Unit.h"
#include "pages/ProductPage.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Data files for the browsing tests: a category file and a GBK database with four
// kinds. 显卡 has five parameters and values chosen for every path of the cascade; 内存
// holds markup, line ends and a byte that is not GBK in values; 处理器 has columns
// without a declared type that store numbers.
struct BrowseData {
    static void write(const TempDir& dir, bool withDatabase = true, bool withCategories = true);
};

// A main window on fixture data, with the navigations of its main view recorded.
class BrowseWindow {
public:
    struct Navigation {
        QString address;
        bool cancel;
    };

    explicit BrowseWindow(const QString& dataDir, MainWindowOptions options = {});
    ~BrowseWindow();

    Tfrm_ts& window() { return *window_; }

    // Clicks the leaf `kind` of the category tree and waits for its filter page.
    void clickLeaf(const QString& kind);
    // Chooses `value` in the drop-down `id`, as the user would, and waits until the main
    // view's navigation for it has been handled.
    void choose(const QString& id, const QString& value);
    // Makes the page follow a link to `address` (added for the click and taken away after
    // it) and waits until it has been handled.
    void followLink(const QString& address);
    // The page's two buttons, as the user clicks them: the shown product goes to the
    // configuration list, or to the comparison.
    void addToList();
    void addToCompare();
    // Clicks the filter page's button "显示全部产品" and waits until its command has been
    // handled.
    void showAllProducts();
    // Clicks "立即检索" in code and waits until the search centre says the search has ended.
    void search();
    // Waits until every search started otherwise has ended (the search centre has said so of
    // each it began); false when one did not in time.
    bool waitForSearch();

    // Reads from the main view.
    QString text(const QString& id);
    bool hasSelect(const QString& id);
    QStringList options(const QString& id);
    QString selected(const QString& id);
    int count(const QString& selector);

    const QList<Navigation>& navigations() const { return navigations_; }
    // Runs `hook` when a navigation of the main view arrives, before it is handled (an
    // empty function: nothing): for tests that change the world under a command.
    void beforeCommand(std::function<void()> hook) { beforeCommand_ = std::move(hook); }

private:
    void waitForNavigation(int before);

    std::unique_ptr<Tfrm_ts> window_;
    QList<Navigation> navigations_;
    std::function<void()> beforeCommand_;
    int searchesStarted_ = 0;
    int searchesFinished_ = 0;
};

// Tests that share one main window on the fixture data, made once for the suite.
class BrowseWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static BrowseWindow& b() { return *browse_; }
    static Tfrm_ts& w() { return browse_->window(); }
    // The product the main view shows, read as the page's buttons hand it on.
    static ProductOnPage shownProduct();

    MessageRecorder messages_;

private:
    static TempDir* dir_;
    static BrowseWindow* browse_;
};
