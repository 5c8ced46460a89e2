#include "decoder/MetarDecoder.h"

MetarDecoder::MetarDecoder(DecodeContext& context) : mContext(context) {}

bool MetarDecoder::DecodeMetarMessage()
{
    mWork.Reset();
    return true;
}

std::string MetarDecoder::ComposeWeatherField(int32_t) const
{
    return {};
}
