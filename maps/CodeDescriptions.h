#pragma once
// Code-table texts a SYNOP map shows when the pointer rests on a label of a coded element
// (cloud types, present and past weather, snow state, ship icing, sea ice). No Qt here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CodeDescriptions {
public:
    // Rebuilds the table for an element code in the language in force; an element without
    // descriptions leaves it empty and disabled.
    void Fill(int elementCode);
    bool Enabled() const { return mEnabled; }
    void Disable() { mEnabled = false; }
    const std::vector<std::string>& Texts() const { return mTexts; }

    // The description of a label: "07" the text of 7; "08/05" the texts of 8 and 5 joined by
    // " / "; "02/02" the text of 2 once; "02/-" the text of 2 alone. Nothing when the table is
    // disabled, the label does not begin with a digit or its number is 255 or more. A figure
    // outside the table describes as an empty text.
    std::optional<std::string> Describe(std::string_view caption) const;

    // True when a label of this caption has a description (first character a digit).
    bool Describes(std::string_view caption) const;

private:
    std::string Entry(double figure) const;

    std::vector<std::string> mTexts;
    bool mEnabled = false;
};
