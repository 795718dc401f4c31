#pragma once

#include "platform/dialogs/MessageBoxes.h"

#include <stdexcept>

// Message boxes for benchmarks: a box during a benchmark means the measured work failed.
class FailingBoxes final : public MessageBoxes {
public:
    void show(QWidget*, const QString&, const QString& text, Icon) override {
        throw std::runtime_error("message box: " + text.toStdString());
    }
    bool askYesNo(QWidget*, const QString&, const QString& text) override {
        throw std::runtime_error("question: " + text.toStdString());
    }
};

// The boxes the benchmarks give the windows they make.
inline MessageBoxes& failingBoxes() {
    static FailingBoxes boxes;
    return boxes;
}
