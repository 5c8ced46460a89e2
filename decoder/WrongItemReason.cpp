/*
 * Gives each WrongItemReason the text of its enumerator name through a table indexed by the
 * enumerator's value, so the names must stay in the enum's declaration order. The table holds
 * kWrongItemReasonCount names: one name too many fails to compile, and one too few leaves an empty
 * entry that the static_assert rejects.
 */
#include "decoder/WrongItemReason.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, kWrongItemReasonCount> kNames = {
    "WrongWindIndicator",       "RepeatedIndex",         "WrongIndicatorsGroup",
    "WrongCloudWindGroup",      "WrongSection1Group",    "WrongShipMovementGroup",
    "WrongSection2Group",       "WrongIceGroup",         "WrongSection3Group",
    "WrongSection5Group",       "WrongObservationTime",  "WrongShipPosition",
    "WrongShipTime",            "WrongGroupLength",      "WrongSectionIndicator",
    "GroupOutOfPlace",          "SplitGroup",            "JoinedGroups",
    "ValueOutOfRange",
    "WrongVisibility",          "IncompleteProbability", "TooManyWeatherGroups",
    "WrongCloudTypes",          "CloudTypeWithoutLayer", "TooManyCloudLayers",
    "MinimumVisibilityNotKept", "GroupNotKept",          "UnreadGroup",
    "RepeatedGroup",            "TooManyParts",
};
// A reason added without its name would leave an empty one.
static_assert(std::ranges::none_of(kNames, [](std::string_view name) { return name.empty(); }));

}  // namespace

std::string_view ReasonName(WrongItemReason reason)
{
    // The reason's value indexes the table unchecked, so it must be a declared enumerator.
    return kNames[static_cast<size_t>(reason)];
}
