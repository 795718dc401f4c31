// The keyword search of several kinds on the worker: the kinds in order with their count
// told as they are searched, a stop between kinds, and a file that cannot be opened.
#include "tests/browse/CoreFixture.h"
#include "tests/browse/HitLines.h"
#include "tests/support/WaitFor.h"

#include "main/SearchController.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class Controller : public CoreTest {
protected:
    Controller() { controller.setTimings({0, 0}); }

    // Starts the search and waits for its end: the hits of every kind, and the failure.
    void search(const QString& databasePath, const QStringList& kinds) {
        QObject::connect(&controller, &SearchController::finished,
                         [this](const QList<std::shared_ptr<const KindHits>>& found,
                                const QString& failure) {
                             for (const std::shared_ptr<const KindHits>& kind : found) {
                                 hits << kind->all();
                             }
                             this->failure = failure;
                         });
        ASSERT_TRUE(controller.start({databasePath, fixtureNames(), QStringLiteral("甲"), kinds}));
        ASSERT_TRUE(waitFor([this] { return failure.has_value(); }));
        EXPECT_FALSE(controller.isRunning());
    }

    SearchController controller;
    QList<int> counted; // the kinds searched, as progress told them
    QList<KeywordHit> hits;
    std::optional<QString> failure;
};

TEST_F(Controller, SearchesTheKindsInOrderAndCountsThem) {
    QObject::connect(&controller, &SearchController::progress,
                     [this](int searched, int kinds) {
                         EXPECT_EQ(kinds, 4);
                         counted << searched;
                     });
    search(databasePath(), {"鼠标", "处理器", "不存在的类", "显卡"});
    EXPECT_EQ(counted, QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(hitLines(hits), QStringList({"处理器/P1#1: 品牌：甲", "处理器/P2#2: 品牌：甲",
                                           "处理器/P3#3: 品牌：甲", "显卡/A1#1: 品牌：甲",
                                           "显卡/A1#2: 品牌：甲", "显卡/A2#3: 品牌：甲"}));
}

TEST_F(Controller, AStopBetweenKindsKeepsTheHitsSoFar) {
    QObject::connect(&controller, &SearchController::progress, [this](int searched, int) {
        counted << searched;
        controller.stop();
    });
    search(databasePath(), {"处理器", "显卡"});
    EXPECT_EQ(counted, QList<int>({1}));
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(hits.size(), 3);
}

TEST_F(Controller, ASecondStartWhileOneRunsIsRefused) {
    ASSERT_TRUE(controller.start({databasePath(), fixtureNames(), QStringLiteral("甲"), {"显卡"}}));
    EXPECT_FALSE(controller.start({databasePath(), fixtureNames(), QStringLiteral("乙"), {"显卡"}}));
    EXPECT_TRUE(waitFor([this] { return !controller.isRunning(); }));
}

TEST_F(Controller, AFileThatCannotBeOpenedIsAFailure) {
    search(databasePath() + QStringLiteral(".gone"), {"显卡"});
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->startsWith(QStringLiteral("无法打开数据库"))) << failure->toStdString();
    EXPECT_TRUE(hits.isEmpty());
}

} // namespace
