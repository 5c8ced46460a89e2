#pragma once
// A family of option buttons that behaves like an old control array: selecting a button in
// code raises Click(index) just as the user's click does, also when it was selected already,
// and the family can show no choice at all (QButtonGroup keeps one button checked). The arrow
// keys choose as they move: Up and Left the previous enabled button, Down and Right the next,
// from a selected button or not; at the ends they do nothing.

#include <QObject>

#include <vector>

class QButtonGroup;
class QRadioButton;
class QWidget;

class OldOptionGroup : public QObject {
    Q_OBJECT

public:
    // `count` buttons named "<name>(0)" to "<name>(count - 1)", each with `caption`, children
    // of `parent` (placing them is the caller's work).
    OldOptionGroup(const QString& name, int count, const QString& caption, QWidget* parent);

    int Count() const { return static_cast<int>(mButtons.size()); }
    QRadioButton* Button(int index) const { return mButtons.at(static_cast<size_t>(index)); }
    // The selected button, -1 for none.
    int Selected() const;
    // Selects button `index` (enabled or not) and raises Click(index); an index outside the
    // family changes nothing.
    void Select(int index);
    // No button selected; raises nothing.
    void ClearSelection();

signals:
    void Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* mGroup = nullptr;
    std::vector<QRadioButton*> mButtons;
};
