// The configuration list's texts built without a view: its document, the delete-link
// addresses, the page header and footer codes, and the CSV export.
#include "listcore/ListCsv.h"
#include "pages/DeleteAddress.h"
#include "pages/ListPage.h"
#include "pages/QuotePage.h"
#include "platform/print/PageSetup.h"

#include <gtest/gtest.h>

namespace {

TEST(ListPage, EmptyDocumentAsTheWindowShowsIt) {
    EXPECT_EQ(listpage::document(QStringLiteral("2026/12/12")),
              QStringLiteral(
                  "<HTML><HEAD><style type=\"text/css\">body{font-family:宋体;font-size:12px} "
                  "td{font-family:宋体;font-size:12px;border-bottom: 1px solid Black;"
                  "border-right: 1px solid Black}</style></HEAD><BODY>"
                  "<div align =\"center\" style=\"font-weight:bold;font-size:20px;"
                  "padding-bottom:15px;\">我的配置单</div>"
                  "<TABLE WIDTH=\"100%\" id=\"list\" STYLE=\"border: solid 1px Black; "
                  "border-bottom:none; border-right:none\" cellspacing=\"0\" cellpadding=\"3\" "
                  "border=\"0\"></TABLE>"
                  "<div style=\"padding-top:10px;\" align=\"right\">"
                  "本配置单由《Brindle2010年合订本》-《Parvex2010》生成。</div>"
                  "<div style=\"padding-top:10px\" align=\"right\">制单日期：2026/12/12</div>"
                  "</BODY></HTML>"));
}

TEST(ListPage, ItemFragmentEscapesModelAndKind) {
    EXPECT_EQ(listpage::itemFragment(QStringLiteral("GT-9000"), QStringLiteral("显卡")),
              QStringLiteral("GT-9000<span id=\"del\">[<a "
                             "href='DEL://%E6%98%BE%E5%8D%A1/'>删除</a>]</span>"));
    EXPECT_EQ(listpage::itemFragment(QStringLiteral("<b>A&B</b>"), QStringLiteral("it's")),
              QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt;<span id=\"del\">[<a "
                             "href='DEL://it%27s/'>删除</a>]</span>"));
}

// Each text of the list and its item carries markup or quotes, and each fragment below shows it
// escaped where the page puts it: in value attributes both kinds of quote become entities, and in
// cells and the date line the angle brackets do. The price is no valid price, so the item is
// unpriced, the total is 0.00 with one item unpriced, and the missing flag adds its marker after
// the model.
TEST(QuotePage, EveryTextOfTheDataIsEscapedWhereItGoes) {
    ListContents list;
    list.date = QStringLiteral("<2026>");
    list.customer = QStringLiteral("\"'><script>x</script>");
    list.note = QStringLiteral("A&B");
    ListItem item;
    item.kind = QStringLiteral("<i>显卡</i>");
    item.model = QStringLiteral("<b>GT</b>");
    item.quantity = 2;
    item.price = QStringLiteral("\" onfocus=\"x");
    item.missing = true;
    list.items = {item};
    const QString page = quotepage::document(list);
    for (const char* escaped :
         {"value=\"&quot;&#39;&gt;&lt;script&gt;x&lt;/script&gt;\"", "value=\"A&amp;B\"",
          "<td width=\"20%\">&lt;i&gt;显卡&lt;/i&gt;</td>",
          "&lt;b&gt;GT&lt;/b&gt;<span class=\"missing\">（数据中无此产品）</span>",
          "value=\"&quot; onfocus=&quot;x\"", "<td class=\"money amount\">未定价</td>",
          "制单日期：&lt;2026&gt;", "id=\"total\">0.00（另有 1 项未定价）</td>"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(escaped))) << escaped << "\n"
                                                               << page.toStdString();
    }
    // No raw tag survives anywhere in the page, not only in the places checked above.
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>GT")));
}

// The scheme and the command match in any case, but the address must be exactly the command and a
// closing "/"; an extra path segment or another scheme is not the edit command.
TEST(QuotePage, TheEditCommandInAnyCase) {
    EXPECT_TRUE(quotepage::isQuoteEditAddress(QStringLiteral("QUOTE://edit/")));
    EXPECT_TRUE(quotepage::isQuoteEditAddress(QStringLiteral("quote://EDIT/")));
    EXPECT_FALSE(quotepage::isQuoteEditAddress(QStringLiteral("QUOTE://edit/x")));
    EXPECT_FALSE(quotepage::isQuoteEditAddress(QStringLiteral("DEL://QUOTE/")));
}

// Edit and KeepAllPrices carry the index -1, and KeepPrice needs one non-negative index between
// slashes. A missing, negative or overlong index, an index on a command that takes none, an
// unknown command or another scheme all give no command.
TEST(QuotePage, ItsCommands) {
    using C = quotepage::QuoteCommand;
    const std::pair<const char*, std::optional<C>> cases[] = {
        {"QUOTE://edit/", C{C::Edit, -1}},
        {"quote://Keep/0/", C{C::KeepPrice, 0}},
        {"QUOTE://keep/12/", C{C::KeepPrice, 12}},
        {"QUOTE://keepall/", C{C::KeepAllPrices, -1}},
        {"QUOTE://keep/", std::nullopt},
        {"QUOTE://keep/-1/", std::nullopt},
        {"QUOTE://keep/1234567/", std::nullopt},
        {"QUOTE://keepall/3/", std::nullopt},
        {"QUOTE://edit/2/", std::nullopt},
        {"QUOTE://other/", std::nullopt},
        {"DEL://QUOTE/", std::nullopt},
    };
    for (const auto& [address, command] : cases) {
        EXPECT_EQ(quotepage::quoteCommand(QString::fromUtf8(address)), command) << address;
    }
}

// Kinds with slashes, query and fragment marks, quotes, spaces, percent signs, a backslash,
// markup, plain letters and the empty kind. Each must come back exactly from its own address.
TEST(DeleteAddress, EveryKindComesBackExactly) {
    const QStringList kinds = {
        QStringLiteral("显卡"),     QStringLiteral("a/b"),
        QStringLiteral("x?y#z"),    QStringLiteral("it's \"q\""),
        QStringLiteral(" 空 格 "),  QStringLiteral("50%off%2F"),
        QStringLiteral("<i>&amp;"), QStringLiteral("\\"),
        QStringLiteral("SSD"),      QString(),
    };
    for (const QString& kind : kinds) {
        const QString address = deleteAddress(kind);
        EXPECT_FALSE(address.mid(6, address.size() - 7).contains(QLatin1Char('/')))
            << address.toStdString();
        EXPECT_EQ(deleteAddressKind(address), kind) << address.toStdString();
    }
}

TEST(DeleteAddress, AddressesOfOtherFormsAndOtherSchemes) {
    const struct {
        const char* address;
        std::optional<QString> kind;
    } cases[] = {
        {"DEL://显卡/", QStringLiteral("显卡")}, // written plainly
        {"del://内存/", QStringLiteral("内存")}, // any case of the scheme
        {"Del://a/b/", QStringLiteral("a")},     // a plain "/" ends the kind
        {"DEL://%E6%98%BE/x", QStringLiteral("显")},
        {"DEL://显卡", std::nullopt}, // no "/" after the kind
        {"DEL:///", QString()},       // the kind ""
        {"DEL://", std::nullopt},     // no "/" after the kind
        {"http://www.example.com/", std::nullopt},
        {"AddToList:///", std::nullopt},
        {"about:blank", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deleteAddressKind(QString::fromUtf8(c.address)), c.kind) << c.address;
    }
}

// &w, &u, &d, &p and &P give the fields' title, address, date, page and page count. &b splits the
// line: with one &b the parts go left and right, with two they go left, centre and right. "&&"
// gives one "&", an unknown code such as "&x" and a trailing "&" stay as written, and text without
// &b lies wholly on the left.
TEST(PageSetupCodes, ExpandForOnePage) {
    pagesetup::PageFields fields;
    fields.title = QStringLiteral("配置单");
    fields.address = QStringLiteral("parvex://doc/3/");
    fields.date = QDate(2026, 12, 12);
    fields.page = 2;
    fields.pages = 5;
    // The suite runs under LANG=C.UTF-8: the date in the Chinese short form all the same.
    const QString date = QStringLiteral("2026/12/12");
    const struct {
        const char* codes;
        QString left, centre, right;
    } cases[] = {
        {"&w&b页码，&p/&P", "配置单", "", "页码，2/5"},
        {"&u&b&d", "parvex://doc/3/", "", date},
        {"官方网址:http://www.parvex2010.cn", "官方网址:http://www.parvex2010.cn", "", ""},
        {"左&b中&b右", "左", "中", "右"},
        {"&bright", "", "", "right"},
        {"A&&B &x &", "A&B &x &", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const pagesetup::Line line = pagesetup::expand(QString::fromUtf8(c.codes), fields);
        EXPECT_EQ(line.left, c.left) << c.codes;
        EXPECT_EQ(line.centre, c.centre) << c.codes;
        EXPECT_EQ(line.right, c.right) << c.codes;
    }
}

// The output starts with the UTF-8 byte order mark and the header row, and each record ends in
// CRLF. A field holding a comma, a quote or a line end is quoted with its quotes doubled, and an
// empty model leaves the record ending in a comma.
TEST(ListCsv, Utf8WithByteOrderMarkAndQuotedFields) {
    const QByteArray csv = listCsv({{QStringLiteral("显卡"), QStringLiteral("GT-9000")},
                                    {QStringLiteral("内存"), QStringLiteral("8G, \"双通道\"")},
                                    {QStringLiteral("a\nb"), QString()}});
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF") +
                       QStringLiteral("种类,型号\r\n显卡,GT-9000\r\n内存,\"8G, \"\"双通道\"\"\"\r\n"
                                      "\"a\nb\",\r\n")
                           .toUtf8());
    // An empty list still gives the mark and the header row.
    EXPECT_EQ(listCsv({}), QByteArray("\xEF\xBB\xBF") + QStringLiteral("种类,型号\r\n").toUtf8());
}

} // namespace
