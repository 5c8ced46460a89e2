#pragma once
// The elements a SYNOP map shows on its labels (codes 1 to 46, 23 without a rule) with the
// menu items that choose them and their field names. No Qt here.

#include <functional>
#include <optional>
#include <span>
#include <string>

struct SynopRecord;

class SynopElements {
public:
    struct Element {
        int code;
        const char* menuItem;   // objectName of the menu item that chooses it ("" for none)
        const char* nameFrom;   // the menu item whose caption heads the field name
        const char* plainSuffix;
        const char* convertedSuffix;  // "{k}" stands for the trimmed unit text of kind k
    };
    // Codes 1 to 46 in order.
    static std::span<const Element> Table();

    // Codes with a label rule: 1 to 22 and 24 to 46.
    static bool HasElement(int code);

    // The label text of a row, or nothing. stationKind is the row's kind (2 ship) as placed.
    static std::optional<std::string> LabelText(int code, const SynopRecord& row, int stationKind);

    // Field name of a code; captionOf gives a menu item's caption by objectName.
    static std::string FieldName(int code, const std::function<std::string(const char*)>& captionOf,
                                 bool unitConversion);
};
