/*
 * Gives item views and tool boxes keyboard use. A filter owned by the view takes unmodified
 * Return, keypad Enter and Space and runs the caller's callback in place of the view's own
 * handling. The tool box's direct child buttons get strong focus, so Tab stops on them.
 */
#include "widgets/KeyboardUse.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QToolBox>

namespace {

class ActivationKeys final : public QObject {
public:
    ActivationKeys(QAbstractItemView* view, std::function<void()> activate)
        : QObject(view), activate_(std::move(activate)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked off so that keypad Enter counts as unmodified, while
        // Shift+Space still reaches the view.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool activates = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Space;
        if (!activates || modifiers != Qt::NoModifier) {
            return QObject::eventFilter(watched, event);
        }
        activate_();
        // Returning true consumes the key, so the view does not act on it as well.
        return true;
    }

private:
    std::function<void()> activate_;
};

} // namespace

void activateOnKeys(QAbstractItemView* view, std::function<void()> activate) {
    // The filter's parent is the view, so it is deleted with the view.
    view->installEventFilter(new ActivationKeys(view, std::move(activate)));
}

void letTabReachHeaders(QToolBox* box) {
    // The headers are the box's own buttons; the groups' widgets are not buttons of the box.
    for (QAbstractButton* header :
         box->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        header->setFocusPolicy(Qt::StrongFocus);
    }
}
