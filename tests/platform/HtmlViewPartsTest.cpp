// Parts of a view's documents: served to the document's own requests under its address,
// in the document's text form, and gone once another document has replaced it.
#include "platform/view/HtmlDocumentParts.h"
#include "platform/view/HtmlView.h"
#include "platform/view/HtmlViewEngine.h"
#include "tests/support/PageSync.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TEST(HtmlViewPartAddress, OnlyNumberedPartsOfNumberedDocuments) {
    const struct {
        const char* path;
        const char* document; // nullptr: no part address
        int index;
    } cases[] = {
        {"/7/part/3", "/7", 3},
        {"/12/part/0", "/12", 0},
        {"/7", nullptr, 0},
        {"/7/part", nullptr, 0},
        {"/7/part/", nullptr, 0},
        {"/7/part/x", nullptr, 0},
        {"/7/part/-1", nullptr, 0},
        // More than an int may hold.
        {"/7/part/1234567890", nullptr, 0},
        {"/7/part/3/4", nullptr, 0},
        {"/7/parts/3", nullptr, 0},
        {"/part/3", nullptr, 0},
        {"7/part/3", nullptr, 0},
        // A full-width digit.
        {"/7/part/３", nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto address = htmlview::parsePartPath(QString::fromUtf8(c.path));
        if (c.document == nullptr) {
            EXPECT_FALSE(address.has_value()) << c.path;
        } else {
            ASSERT_TRUE(address.has_value()) << c.path;
            EXPECT_EQ(address->document, QString::fromUtf8(c.document)) << c.path;
            EXPECT_EQ(address->index, c.index) << c.path;
        }
    }
}

// Parts 1 to 3; part 2 holds lines ended three ways; part 3 fails.
class ThreeParts : public HtmlDocumentParts {
public:
    std::optional<QString> part(int index) override {
        ++asked;
        switch (index) {
        case 1:
            return QStringLiteral("<b>第一部分</b>");
        case 2:
            return QStringLiteral("a\nb\rc\r\nd");
        case 3:
            throw std::runtime_error("the part cannot be made");
        default:
            return std::nullopt;
        }
    }
    int asked = 0;
};

class HtmlViewParts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        view = new HtmlView;
        view->resize(400, 300);
        view->show();
    }
    static void TearDownTestSuite() {
        delete view;
        view = nullptr;
    }

    // The page's own request for `address`: [status, text]; status 0 when it failed.
    static QVariantList request(const QString& address) {
        return pagesync::evaluate(
                   *view,
                   QStringLiteral("var x = new XMLHttpRequest();"
                                  "x.open('GET', arguments[0], false);"
                                  "try { x.send(); } catch (e) { return [0, String(e)]; }"
                                  "return [x.status, x.responseText];"),
                   {address})
            .toList();
    }
    static QString address() {
        return pagesync::evaluate(*view, QStringLiteral("return document.URL;")).toString();
    }

    static inline HtmlView* view = nullptr;
};

TEST_F(HtmlViewParts, TheDocumentGetsItsPartsAsText) {
    auto parts = std::make_shared<ThreeParts>();
    view->loadHtml(QStringLiteral("<p>有部分</p>"), parts);
    pagesync::waitUntilLoaded(*view);
    const QString base = address() + QStringLiteral("/part/");
    const struct {
        int part;
        int status;
        const char* text; // nullptr: not compared
    } cases[] = {
        {1, 200, "<b>第一部分</b>"},
        {2, 200, "a\r\nb\r\nc\r\nd"}, // line ends as in a loaded document
        {3, 0, nullptr},              // the source failed
        {4, 0, nullptr},              // no such part
    };
    for (const auto& c : cases) {
        const QVariantList answer = request(base + QString::number(c.part));
        EXPECT_EQ(answer.value(0).toInt(), c.status) << "part " << c.part;
        if (c.text != nullptr) {
            EXPECT_EQ(answer.value(1).toString(), QString::fromUtf8(c.text)) << "part " << c.part;
        }
    }
    EXPECT_EQ(parts->asked, 4);
    // A document loaded without parts has none.
    view->loadHtml(QStringLiteral("<p>无部分</p>"));
    pagesync::waitUntilLoaded(*view);
    EXPECT_EQ(request(address() + QStringLiteral("/part/1")).value(0).toInt(), 0);
}

TEST_F(HtmlViewParts, AReplacedDocumentsPartsAreGone) {
    auto parts = std::make_shared<ThreeParts>();
    std::weak_ptr<ThreeParts> alive = parts;
    view->loadHtml(QStringLiteral("<p>旧</p>"), std::move(parts));
    pagesync::waitUntilLoaded(*view);
    const QString old = address();
    ASSERT_EQ(request(old + QStringLiteral("/part/1")).value(0).toInt(), 200);
    view->loadHtml(QStringLiteral("<p>新</p>"), std::make_shared<ThreeParts>());
    pagesync::waitUntilLoaded(*view);
    EXPECT_EQ(request(address() + QStringLiteral("/part/1")).value(0).toInt(), 200);
    EXPECT_EQ(request(old + QStringLiteral("/part/1")).value(0).toInt(), 0);
    // The view let go of the old source: its memory is free.
    EXPECT_TRUE(alive.expired());
}

} // namespace
