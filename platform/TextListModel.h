#pragma once
// A list model over a TextList (the diagnostic log, the progress window's lists): rows follow
// the list's additions, removals and clearing; when the model's parent is the view that shows
// it, the list's selection becomes the view's current row (once pending events run, or at a
// refresh) and a refresh repaints it at once.

#include <QAbstractListModel>
#include <QStringList>

class TextList;

class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The list must outlive the model.
    explicit TextListModel(TextList& list, QObject* parent = nullptr);
    ~TextListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // The list's selected entry changed (-1: none).
    void selectionChanged(int row);
    // The list asked its views to repaint at once.
    void refreshRequested();

private:
    void OnChange(int change, int index);
    void ApplySelection();

    TextList& mList;
    QStringList mRows;  // the rows as the views know them
    int mListener = 0;
    int mSelection = -1;
    bool mSelectionQueued = false;
};
