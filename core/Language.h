#pragma once
// The interface language as the code asks for it: Italian for the stored 0, English for any
// other value.

#include <string>

// Whether a stored language code means Italian.
inline bool IsItalian(int language) { return language == 0; }
// Whether the language in force is Italian.
bool Italian();
// The text of the language in force.
std::string Say(const char* italian, const char* english);
