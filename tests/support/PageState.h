#pragma once

#include "platform/view/HtmlView.h"
#include "tests/support/WaitFor.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

// Runs `body` in the view's document after every script posted to it before, and waits for
// its value: the tests' way of reading what the page shows. Throws when the script fails or
// no answer comes.
inline QVariant pageValue(HtmlView& view, const QString& body, const QVariantList& args = {}) {
    struct Answer {
        std::optional<QVariant> value;
        QString error;
    };
    const auto answer = std::make_shared<Answer>();
    view.post(body, args, [answer](const QVariant& result, const QString& failure) {
        answer->error = failure;
        answer->value = result;
    });
    if (!waitFor([&] { return answer->value.has_value(); }, 30000)) {
        throw std::runtime_error("the page did not answer: " + body.toStdString());
    }
    if (!answer->error.isEmpty()) {
        throw std::runtime_error(answer->error.toStdString());
    }
    return *answer->value;
}
