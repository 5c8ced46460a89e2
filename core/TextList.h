#pragma once
// A list box without a window: the entries, the selected entry and change notices that a
// window's view turns into repaints. The log, the progress lists and the filter lists use it.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class TextList {
public:
    enum class Change { Added, Removed, Cleared, Selected, Refresh };
    using Listener = std::function<void(Change change, int index)>;

    int Count() const { return static_cast<int>(mItems.size()); }
    const std::string& Item(int index) const { return mItems.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Items() const { return mItems; }
    int Selected() const { return mSelected; }

    // True when an entry equals `text`. The first call builds a hash index of the entries that
    // the list then keeps up to date, so lists never asked pay nothing for it.
    bool Contains(const std::string& text)
    {
        if (!mIndexed) {
            for (const std::string& item : mItems)
                ++mIndex[item];
            mIndexed = true;
        }
        return mIndex.contains(text);
    }

    void Add(std::string text)
    {
        if (mIndexed)
            ++mIndex[text];
        mItems.push_back(std::move(text));
        Notify(Change::Added, Count() - 1);
    }
    void RemoveAt(int index)
    {
        if (index < 0 || index >= Count())
            return;
        if (mIndexed) {
            const auto entry = mIndex.find(mItems[static_cast<size_t>(index)]);
            if (--entry->second == 0)
                mIndex.erase(entry);
        }
        mItems.erase(mItems.begin() + index);
        if (mSelected >= Count())
            mSelected = Count() - 1;
        Notify(Change::Removed, index);
    }
    void Clear()
    {
        mItems.clear();
        mIndex.clear();
        mIndexed = false;
        mSelected = -1;
        Notify(Change::Cleared, -1);
    }
    void Select(int index)
    {
        mSelected = (index >= 0 && index < Count()) ? index : -1;
        Notify(Change::Selected, mSelected);
    }
    // Asks the views to repaint at once.
    void Refresh() { Notify(Change::Refresh, -1); }

    // One listener per view; the returned id removes it again.
    int AddListener(Listener listener)
    {
        mListeners.push_back({mNextId, std::move(listener)});
        return mNextId++;
    }
    void RemoveListener(int id)
    {
        std::erase_if(mListeners, [id](const auto& entry) { return entry.first == id; });
    }

private:
    void Notify(Change change, int index)
    {
        for (auto& [id, listener] : mListeners)
            listener(change, index);
    }

    std::vector<std::string> mItems;
    std::unordered_map<std::string, int> mIndex;  // entry -> how many times it is held
    bool mIndexed = false;
    int mSelected = -1;
    std::vector<std::pair<int, Listener>> mListeners;
    int mNextId = 1;
};
