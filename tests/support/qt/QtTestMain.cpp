// Test entry for window tests: one QApplication for the whole test program.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Without XDG_RUNTIME_DIR Qt makes a runtime folder in the temporary folder and leaves it; the
// test program gives itself one there instead and removes it at its end.
class RuntimeFolder {
public:
    RuntimeFolder()
    {
        const char* set = std::getenv("XDG_RUNTIME_DIR");
        if (set != nullptr && *set != '\0')
            return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nimbrix-runtime-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        mFolder = pattern;
        ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    }
    ~RuntimeFolder()
    {
        std::error_code ignored;
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::filesystem::path mFolder;
};

}  // namespace

int main(int argc, char** argv)
{
    const RuntimeFolder runtime;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
