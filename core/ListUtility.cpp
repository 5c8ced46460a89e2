#include "core/ListUtility.h"

#include <algorithm>

#include "core/Runtime.h"
#include "core/TextList.h"

namespace {
constexpr std::string_view unknownCountry = "Unknow";

void TrimInPlace(std::string& line)
{
    const std::string_view trimmed = runtime::Trim(line);
    if (trimmed.size() != line.size())
        line = std::string(trimmed);
}
}  // namespace

void ListUtility::AddLineOnList(TextList& list, std::string& line, bool& itemPresent)
{
    TrimInPlace(line);
    if (line.empty() || line == unknownCountry)
        return;
    if (!itemPresent && list.Contains(line)) {
        itemPresent = true;
        return;
    }
    list.Add(line);
    list.Select(list.Count() - 1);
}

void ListUtility::RemoveLineOnList(TextList& list, std::string& line)
{
    TrimInPlace(line);
    if (line.empty() || line == unknownCountry)
        return;
    const auto& items = list.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == line) {
            list.RemoveAt(static_cast<int>(i));
            return;
        }
    }
}

std::vector<std::string> ListUtility::FillList(std::string& param)
{
    std::vector<std::string> result;
    for (;;) {
        const size_t comma = param.find(',');
        if (comma == std::string::npos) {
            result.push_back(param);
            return result;
        }
        result.push_back(param.substr(0, comma));
        // The comma and the character after it (the blank of ", ") are dropped.
        param.erase(0, std::min(comma + 2, param.size()));
    }
}
