#pragma once
// A drop-down list that behaves like the old combo box: choosing an entry, by the user or in
// code, raises Click, also when the entry was already the selected one. Typing selects nothing.

#include <QComboBox>
#include <QStringList>

class QStringListModel;

class OldComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit OldComboBox(QWidget* parent = nullptr);

    // The selected entry, -1 for none.
    int ListIndex() const { return currentIndex(); }
    // Selects entry `index` and raises Click. -1 clears the selection without Click; any other
    // index outside the entries changes nothing and gives false.
    bool SetListIndex(int index);
    // Replaces every entry at once (plain texts); the selection is cleared without Click.
    void Refill(const QStringList& entries);

signals:
    void Click();

private:
    QStringListModel* mEntries = nullptr;  // lighter than the default item model for long lists
};
