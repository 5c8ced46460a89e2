#pragma once
// A list box without a window: the entries, the selected entry and change notices that a
// window's view turns into repaints. The log, the progress lists and the filter lists use it.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class TextList {
public:
    enum class Change { Added, Removed, Cleared, Selected, Refresh };
    using Listener = std::function<void(Change change, int index)>;

    int Count() const { return static_cast<int>(mCount); }
    const std::string& Item(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("TextList::Item");
        return mSlots[Slot(static_cast<size_t>(index))];
    }
    // The entries in order. Puts the ring back in order first, so Item references taken
    // before are no longer valid.
    const std::vector<std::string>& Items() const
    {
        Straighten();
        return mSlots;
    }
    int Selected() const { return mSelected; }

    // True when an entry equals `text`. The first call builds a hash index of the entries that
    // the list then keeps up to date, so lists never asked pay nothing for it.
    bool Contains(const std::string& text)
    {
        if (!mIndexed) {
            for (size_t i = 0; i < mCount; ++i)
                ++mIndex[mSlots[Slot(i)]];
            mIndexed = true;
        }
        return mIndex.contains(text);
    }

    void Add(std::string text)
    {
        if (mIndexed)
            ++mIndex[text];
        if (mCount < mSlots.size()) {
            mSlots[Slot(mCount)] = std::move(text);
        } else {
            Straighten();
            mSlots.push_back(std::move(text));
        }
        ++mCount;
        Notify(Change::Added, Count() - 1);
    }
    void RemoveAt(int index)
    {
        if (index < 0 || index >= Count())
            return;
        const size_t slot = Slot(static_cast<size_t>(index));
        if (mIndexed) {
            const auto entry = mIndex.find(mSlots[slot]);
            if (--entry->second == 0)
                mIndex.erase(entry);
        }
        if (index == 0) {
            // The log drops its oldest entry with every new one: the ring only moves on.
            mSlots[slot] = std::string();
            mFirst = mCount == 1 ? 0 : (mFirst + 1) % mSlots.size();
        } else {
            Straighten();
            mSlots.erase(mSlots.begin() + index);
        }
        --mCount;
        if (mSelected >= Count())
            mSelected = Count() - 1;
        Notify(Change::Removed, index);
    }
    void Clear()
    {
        mSlots.clear();
        mFirst = 0;
        mCount = 0;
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
    size_t Slot(size_t index) const
    {
        const size_t slot = mFirst + index;
        return slot < mSlots.size() ? slot : slot - mSlots.size();
    }
    // Entry 0 to the first slot and no free slots: the slots are then the entries in order.
    void Straighten() const
    {
        if (mFirst != 0 || mCount != mSlots.size()) {
            std::rotate(mSlots.begin(), mSlots.begin() + static_cast<std::ptrdiff_t>(mFirst),
                        mSlots.end());
            mSlots.resize(mCount);
            mFirst = 0;
        }
    }
    void Notify(Change change, int index)
    {
        for (auto& [id, listener] : mListeners)
            listener(change, index);
    }

    // The entries as a ring: entry i is in slot (mFirst + i) modulo the slots, and the slots
    // after the last entry are free. Removing the first entry frees its slot, which the next
    // entry added takes, so a list kept at its size by dropping the oldest entry never moves
    // the others.
    mutable std::vector<std::string> mSlots;
    mutable size_t mFirst = 0;
    size_t mCount = 0;
    std::unordered_map<std::string, int> mIndex;  // entry -> how many times it is held
    bool mIndexed = false;
    int mSelected = -1;
    std::vector<std::pair<int, Listener>> mListeners;
    int mNextId = 1;
};
