#include "decoder/SynopDecoder.h"

SynopDecoder::SynopDecoder(DecodeContext& context) : mContext(context) {}

bool SynopDecoder::DecodeSynopMessage() {
    return true;
}
