/*
 * Builds the caption texts once, in function-local statics, from the build's version numbers.
 */
#include "app/ProductInfo.h"

#include "ProductVersion.h"
#include "core/Runtime.h"

const std::string& ProductTitle()
{
    static const std::string title = "Nimbrix ";
    return title;
}

std::string FormatVersionText(int major, int minor, int build)
{
    // Major 1, minor 0 and build 1 give "Rel. 1.0 Build 0001".
    return "Rel. " + std::to_string(major) + "." + std::to_string(minor) + " Build " +
           runtime::FormatNumber(build, "0000");
}

const std::string& VersionText()
{
    static const std::string text =
        FormatVersionText(productversion::Major, productversion::Minor, productversion::Build);
    return text;
}
