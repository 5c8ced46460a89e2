#include "platform/TextListModel.h"

#include <QAbstractItemView>

#include "core/TextList.h"

TextListModel::TextListModel(TextList& list, QObject* parent)
    : QAbstractListModel(parent), mList(list), mSelection(list.Selected())
{
    mRows.reserve(list.Count());
    for (const std::string& item : list.Items())
        mRows.append(QString::fromStdString(item));
    mTick.setSingleShot(true);
    mTick.setInterval(kTickMs);
    connect(&mTick, &QTimer::timeout, this, &TextListModel::Flush);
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

void TextListModel::Flush()
{
    mTick.stop();
    DropFront();
    const int known = static_cast<int>(mRows.size());
    if (mList.Count() > known) {
        beginInsertRows({}, known, mList.Count() - 1);
        for (int row = known; row < mList.Count(); ++row)
            mRows.append(QString::fromStdString(mList.Item(row)));
        endInsertRows();
    }
    if (mSelectionPending)
        ApplySelection();
}

void TextListModel::SetFlushedByOwner(bool byOwner)
{
    mFlushedByOwner = byOwner;
    if (byOwner)
        mTick.stop();
}

void TextListModel::StartTick()
{
    if (!mFlushedByOwner && !mTick.isActive())
        mTick.start();
}

void TextListModel::DropFront()
{
    if (mDroppedFront == 0)
        return;
    beginRemoveRows({}, 0, mDroppedFront - 1);
    mRows.erase(mRows.begin(), mRows.begin() + mDroppedFront);
    mDroppedFront = 0;
    endRemoveRows();
}

void TextListModel::ApplySelection()
{
    mSelectionPending = false;
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (!view || view->model() != this)
        return;
    // Moving the current row scrolls it into view.
    view->setCurrentIndex(mSelection >= 0 && mSelection < mRows.size() ? index(mSelection) : QModelIndex());
}

void TextListModel::OnChange(int change, int index)
{
    switch (static_cast<TextList::Change>(change)) {
    case TextList::Change::Added:
        StartTick();
        break;
    case TextList::Change::Removed:
        if (index == 0 && mDroppedFront < mRows.size()) {
            // The log drops its oldest line with every new one: these wait for the tick too.
            ++mDroppedFront;
            StartTick();
        } else if (index + mDroppedFront < mRows.size()) {
            DropFront();
            beginRemoveRows({}, index, index);
            mRows.removeAt(index);
            endRemoveRows();
        }
        // A selection still pending keeps pointing at the same entry.
        if (mSelection > index)
            --mSelection;
        else if (mSelection == index)
            mSelection = -1;
        break;
    case TextList::Change::Cleared:
        beginResetModel();
        mRows.clear();
        mDroppedFront = 0;
        endResetModel();
        mSelection = -1;
        break;
    case TextList::Change::Selected:
        mSelection = index;
        mSelectionPending = true;
        StartTick();
        emit selectionChanged(index);
        break;
    case TextList::Change::Refresh: {
        Flush();
        auto* view = qobject_cast<QAbstractItemView*>(parent());
        if (view && view->model() == this)
            view->viewport()->repaint();
        emit refreshRequested();
        break;
    }
    }
}
