#include "decoder/records/SynopRecord.h"

#include "decoder/records/JsonFields.h"

void AppendJson(std::string& out, const SynopRecord& r)
{
    out += '{';
    VisitSynopFields(r, JsonFieldWriter{out});
    out += '}';
}
