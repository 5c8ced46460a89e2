#include "maps/CodeDescriptions.h"

#include "core/Runtime.h"
#include "core/TextUtility.h"

namespace {

using Accessor = const std::string& (TextUtility::*)(int) const;

struct Described {
    int elementCode;
    Accessor accessor;
    int lastCode;
};

constexpr Described kDescribed[] = {
    {7, &TextUtility::LowCloudType, 9},
    {8, &TextUtility::MiddleCloudType, 9},
    {9, &TextUtility::HighCloudType, 9},
    {24, &TextUtility::PresentWeather, 99},
    {25, &TextUtility::PastWeather, 9},
    {26, &TextUtility::SnowState, 9},
    {39, &TextUtility::ShipIceAccretion, 5},
    {41, &TextUtility::RateIceAccretion, 4},
    {42, &TextUtility::SeaIceConcentration, 9},
    {43, &TextUtility::SeaIceStage, 9},
    {44, &TextUtility::SeaIceBearingEdge, 9},
    {45, &TextUtility::IceOfLandOrigin, 9},
    {46, &TextUtility::IceSituation, 9},
};

bool StartsWithDigit(std::string_view text)
{
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

}  // namespace

void CodeDescriptions::Fill(int elementCode)
{
    mEnabled = false;
    mTexts.clear();
    for (const Described& described : kDescribed) {
        if (described.elementCode != elementCode) {
            continue;
        }
        const TextUtility& texts = TextUtility::Instance();
        for (int code = 0; code <= described.lastCode; ++code) {
            mTexts.push_back((texts.*described.accessor)(code));
        }
        mEnabled = true;
    }
}

bool CodeDescriptions::Describes(std::string_view caption) const
{
    return mEnabled && StartsWithDigit(caption);
}

std::string CodeDescriptions::Entry(double figure) const
{
    // Checked as a double: a negative or huge figure has no index.
    const double index = runtime::RoundHalfEven(figure);
    return index >= 0 && index < static_cast<double>(mTexts.size()) ? mTexts[static_cast<size_t>(index)]
                                                                    : std::string();
}

std::optional<std::string> CodeDescriptions::Describe(std::string_view caption) const
{
    if (!Describes(caption)) {
        return std::nullopt;
    }
    const double first = runtime::LeadingNumber(caption);
    if (first >= 255) {
        return std::nullopt;
    }
    const size_t slash = caption.find('/');
    if (slash == std::string_view::npos) {
        return Entry(first);
    }
    const std::string_view rest = caption.substr(slash + 1);
    // A missing second figure ("02/-") adds no text of code 0.
    if (!StartsWithDigit(runtime::Trim(rest)) ||
        runtime::RoundHalfEven(first) == runtime::RoundHalfEven(runtime::LeadingNumber(rest))) {
        return Entry(first);
    }
    return Entry(first) + " / " + Entry(runtime::LeadingNumber(rest));
}
