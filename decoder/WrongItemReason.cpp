#include "decoder/WrongItemReason.h"

#include <array>

std::string_view ReasonName(WrongItemReason reason)
{
    static constexpr std::array<std::string_view, kWrongItemReasonCount> kNames = {
        "WrongWindIndicator", "RepeatedIndex",        "WrongIndicatorsGroup",  "WrongCloudWindGroup",
        "WrongSection1Group", "WrongShipMovementGroup", "WrongSection2Group",  "WrongIceGroup",
        "WrongSection3Group", "WrongSection5Group",   "ValueOutOfRange",       "WrongVisibility",
        "IncompleteProbability", "TooManyWeatherGroups", "WrongCloudTypes",
    };
    return kNames[static_cast<size_t>(reason)];
}
