// Qt's own dialogs speak Chinese under a locale that is not Chinese: the test main installs
// Qt's Chinese texts as the program does.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(QtDialogTexts, PrintPageAndFileDialogsAreChinese) {
    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_EQ(print.windowTitle(), QStringLiteral("打印"));
    QPageSetupDialog page(&printer);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("页面设置"));

    // The file dialog of the list's export, as Qt draws it where the desktop has none.
    QFileDialog file;
    file.setOption(QFileDialog::DontUseNativeDialog);
    file.setAcceptMode(QFileDialog::AcceptSave);
    const auto* name = file.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("文件名称(&N)："));
    const auto* buttons = file.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
}

} // namespace
