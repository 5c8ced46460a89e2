#include "app/ProductInfo.h"

#include "core/Runtime.h"

const std::string& ProductTitle()
{
    static const std::string title = "Nimbrix ";
    return title;
}

const std::string& VersionText()
{
    static const std::string text = "Rel. " + std::to_string(NIMBRIX_VERSION_MAJOR) + "." +
                                    std::to_string(NIMBRIX_VERSION_MINOR) + " Build " +
                                    runtime::FormatNumber(NIMBRIX_VERSION_PATCH, "0000");
    return text;
}
