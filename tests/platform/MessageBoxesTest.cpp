// The program's own message boxes (not the test recorder): texts carry data, so a box
// shows them as plain text, never as markup.
#include "platform/dialogs/QtMessageBoxes.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Seen {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QStringList buttons; // the shown texts of its buttons, in the box's order
};

// Answers the next box once it is up: records it and presses `button`.
void answerNextBox(Seen& seen, QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [&seen, button] {
        ASSERT_TRUE(waitFor([] {
            return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        seen.format = box->textFormat();
        seen.text = box->text();
        for (const QAbstractButton* shown : box->buttons()) {
            seen.buttons.append(shown->text());
        }
        box->button(button)->click();
    });
}

TEST(MessageBoxes, ShowDataAsPlainText) {
    const QString text = QStringLiteral("<b>显卡</b> &amp; <a href=\"x\">链接</a>\n第二行");
    Seen seen;
    answerNextBox(seen, QMessageBox::Ok);
    QtMessageBoxes().show(nullptr, applicationCaption(), text, MessageBoxes::Icon::Error);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, text);

    Seen asked;
    answerNextBox(asked, QMessageBox::No);
    EXPECT_FALSE(QtMessageBoxes().askYesNo(nullptr, QStringLiteral("询问"), text));
    EXPECT_EQ(asked.format, Qt::PlainText);
    EXPECT_EQ(asked.text, text);
}

// The test main installs Qt's Chinese texts as the program does, whatever the locale the
// tests run under: the boxes' buttons are Chinese.
TEST(MessageBoxes, ButtonsSpeakChinese) {
    Seen told;
    answerNextBox(told, QMessageBox::Ok);
    QtMessageBoxes().show(nullptr, QStringLiteral("信息"), QStringLiteral("请选择检索范围！"),
                          MessageBoxes::Icon::Error);
    EXPECT_EQ(told.buttons, QStringList{QStringLiteral("确定")});

    Seen asked;
    answerNextBox(asked, QMessageBox::Yes);
    EXPECT_TRUE(
        QtMessageBoxes().askYesNo(nullptr, QStringLiteral("询问"), QStringLiteral("替换？")));
    EXPECT_EQ(asked.buttons, (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));
}

} // namespace
