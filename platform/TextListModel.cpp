#include "platform/TextListModel.h"

#include <QAbstractItemView>

#include "core/TextList.h"

TextListModel::TextListModel(TextList& list, QObject* parent)
    : QAbstractListModel(parent), mList(list)
{
    mRows.reserve(list.Count());
    for (const std::string& item : list.Items())
        mRows.append(QString::fromStdString(item));
    mListener = mList.AddListener(
        [this](TextList::Change change, int index) { OnChange(static_cast<int>(change), index); });
}

TextListModel::~TextListModel() { mList.RemoveListener(mListener); }

int TextListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mRows.size() || role != Qt::DisplayRole)
        return {};
    return mRows.at(index.row());
}

void TextListModel::ApplySelection()
{
    mSelectionQueued = false;
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (!view || view->model() != this)
        return;
    view->setCurrentIndex(mSelection >= 0 && mSelection < mRows.size() ? index(mSelection) : QModelIndex());
}

void TextListModel::OnChange(int change, int index)
{
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (view && view->model() != this)
        view = nullptr;
    switch (static_cast<TextList::Change>(change)) {
    case TextList::Change::Added:
        beginInsertRows({}, index, index);
        mRows.insert(index, QString::fromStdString(mList.Item(index)));
        endInsertRows();
        break;
    case TextList::Change::Removed:
        beginRemoveRows({}, index, index);
        mRows.removeAt(index);
        endRemoveRows();
        // A selection still queued keeps pointing at the same entry.
        if (mSelection > index)
            --mSelection;
        else if (mSelection == index)
            mSelection = -1;
        break;
    case TextList::Change::Cleared:
        beginResetModel();
        mRows.clear();
        endResetModel();
        mSelection = -1;
        break;
    case TextList::Change::Selected:
        // Moving the view's current row lays out and scrolls the whole view: during a burst of
        // log lines only the last selection of the burst is applied, once events run.
        mSelection = index;
        if (view && !mSelectionQueued) {
            mSelectionQueued = true;
            QMetaObject::invokeMethod(this, [this] { ApplySelection(); }, Qt::QueuedConnection);
        }
        emit selectionChanged(index);
        break;
    case TextList::Change::Refresh:
        if (mSelectionQueued)
            ApplySelection();
        if (view)
            view->viewport()->repaint();
        emit refreshRequested();
        break;
    }
}
