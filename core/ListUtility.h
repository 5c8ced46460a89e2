#pragma once
// Helpers for list boxes and comma-separated lists of names. "Unknow" (the country of a
// station that no table places) never enters a list through them.

#include <string>
#include <vector>

class TextList;

class ListUtility {
public:
    // Trims `line` in place; ignores "" and "Unknow". With `itemPresent` false the line is added
    // only when the list does not hold it yet (then `itemPresent` becomes true); with
    // `itemPresent` true it is added without looking. An added line becomes the selected entry.
    static void AddLineOnList(TextList& list, std::string& line, bool& itemPresent);
    // Trims `line` in place and removes the first entry equal to it.
    static void RemoveLineOnList(TextList& list, std::string& line);
    // Splits at each "," and drops the character after it (normally a blank): "A, B, C" gives
    // {"A", "B", "C"}, "" gives {""}. `param` is consumed: it ends as the last element.
    static std::vector<std::string> FillList(std::string& param);
};
