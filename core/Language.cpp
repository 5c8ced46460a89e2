#include "core/Language.h"

#include "core/TextUtility.h"

bool Italian() { return IsItalian(TextUtility::Instance().Language()); }

std::string Say(const char* italian, const char* english) { return Italian() ? italian : english; }
