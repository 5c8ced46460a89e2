#include "core/Language.h"

#include "core/TextUtility.h"

bool Italian() { return TextUtility::Instance().Language() == 0; }

std::string Say(const char* italian, const char* english) { return Italian() ? italian : english; }
