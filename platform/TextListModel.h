#pragma once
// A list model over a TextList (the diagnostic log, the progress window's lists). Lines added
// to the list reach the model in batches: the model announces them, and moves the view's
// current row to the list's selection, once per tick (at most 50 ms after the change), at a
// Flush() or at a refresh, never per line, so that a run adding tens of thousands of lines
// lays out and scrolls its view a few times a second only. Removals of the first line wait
// for the tick as well; other removals and clearing reach it at once. When the model's parent is the view that shows it, a refresh also repaints it at once.

#include <QAbstractListModel>
#include <QStringList>
#include <QTimer>

class TextList;

class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The list must outlive the model.
    explicit TextListModel(TextList& list, QObject* parent = nullptr);
    ~TextListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Announces the lines added since the last tick and applies the list's selection now.
    void Flush();
    // With true there is no tick: the changes wait for the owner's Flush() (or a refresh), for a
    // window that paces its own repaints.
    void SetFlushedByOwner(bool byOwner);

    static constexpr int kTickMs = 50;

signals:
    // The list's selected entry changed (-1: none).
    void selectionChanged(int row);
    // The list asked its views to repaint at once.
    void refreshRequested();

private:
    void OnChange(int change, int index);
    void ApplySelection();
    void DropFront();
    void StartTick();

    TextList& mList;
    // The rows as the views know them: the list's first entries (later ones wait for a tick).
    QStringList mRows;
    // Leading rows of mRows that the list has removed already (announced at the tick).
    int mDroppedFront = 0;
    int mListener = 0;
    int mSelection = -1;
    bool mSelectionPending = false;
    bool mFlushedByOwner = false;
    QTimer mTick;
};
