#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The field chooser "选择显示字段": the parameters of the current product kind with a
// check mark each, which decide the columns the comparison shows. The entries and their
// marks are the only record of the choice; they last from one opening to the next until
// ClearFields.
class Tfrm_Select_Fields : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Select_Fields(QWidget* parent = nullptr);

    // Fills an empty list with `names`, all checked but the first; a list that has
    // entries stays as it is.
    void LoadFields(const QStringList& names);
    void ClearFields();
    // Appends the checked entries' texts, in list order.
    void GetCheckedFields(QStringList& list) const;
    bool NoneChecked() const;

    // OK: an empty choice becomes all entries; then the dialog closes accepted.
    void btn_OKClick();
    // Checks all, or unchecks all when all are checked; the caption says what a click does.
    void btn_SelAllClick();
    // After the user toggles an entry: the caption follows the marks.
    void chk_FieldsChange();

private:
    int checkedCount() const;
    void setAllChecked(bool checked);

    QListWidget* chk_Fields = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_SelAll = nullptr;
    bool changingMarks_ = false; // marks changed by the dialog itself, not by the user
};
