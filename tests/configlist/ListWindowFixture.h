#pragma once

#include "configlist/DispositionList_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

// One list window for a whole suite, made with the user's settings in a temporary home, and
// its controls found by their names.
class ListWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new TempDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_->path());
        // The shop's prices in the temporary home too.
        qputenv("XDG_DATA_HOME", home_->file(QStringLiteral("data")).toUtf8());
        list_ = new Tfrm_DispositionList(testMessageBoxes());
    }
    static void TearDownTestSuite() {
        delete list_;
        delete home_;
    }

    static Tfrm_DispositionList& list() { return *list_; }
    static HtmlView& view() { return *control<HtmlView>(*list_, "WB"); }
    static QPushButton& button(const char* name) { return *control<QPushButton>(*list_, name); }

    MessageRecorder messages_;
    inline static TempDir* home_ = nullptr;

private:
    inline static Tfrm_DispositionList* list_ = nullptr;
};
