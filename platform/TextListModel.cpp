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
        break;
    case TextList::Change::Cleared:
        beginResetModel();
        mRows.clear();
        endResetModel();
        break;
    case TextList::Change::Selected:
        if (view)
            view->setCurrentIndex(index >= 0 ? this->index(index) : QModelIndex());
        emit selectionChanged(index);
        break;
    case TextList::Change::Refresh:
        if (view)
            view->viewport()->repaint();
        emit refreshRequested();
        break;
    }
}
