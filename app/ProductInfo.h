#pragma once
// The product title and version text shown in captions: "Nimbrix " and "Rel. 1.0 Build 0001".

#include <string>

const std::string& ProductTitle();
// "Rel. " major "." minor " Build " revision in four digits.
std::string FormatVersionText(int major, int minor, int build);
// The text of this build's version.
const std::string& VersionText();
