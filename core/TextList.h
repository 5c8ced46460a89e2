#pragma once
// A list box without a window: the entries, the selected entry and change notices that a
// window's view turns into repaints. The log, the progress lists and the filter lists use it.

#include <functional>
#include <string>
#include <vector>

class TextList {
public:
    enum class Change { Added, Removed, Cleared, Selected, Refresh };
    using Listener = std::function<void(Change change, int index)>;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Items() const { return items_; }
    int Selected() const { return selected_; }

    void Add(std::string text)
    {
        items_.push_back(std::move(text));
        Notify(Change::Added, Count() - 1);
    }
    void RemoveAt(int index)
    {
        if (index < 0 || index >= Count())
            return;
        items_.erase(items_.begin() + index);
        if (selected_ >= Count())
            selected_ = Count() - 1;
        Notify(Change::Removed, index);
    }
    void Clear()
    {
        items_.clear();
        selected_ = -1;
        Notify(Change::Cleared, -1);
    }
    void Select(int index)
    {
        selected_ = (index >= 0 && index < Count()) ? index : -1;
        Notify(Change::Selected, selected_);
    }
    // Asks the views to repaint at once.
    void Refresh() { Notify(Change::Refresh, -1); }

    // One listener per view; the returned id removes it again.
    int AddListener(Listener listener)
    {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id)
    {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }

private:
    void Notify(Change change, int index)
    {
        for (auto& [id, listener] : listeners_)
            listener(change, index);
    }

    std::vector<std::string> items_;
    int selected_ = -1;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};
