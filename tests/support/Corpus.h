#pragma once
// The corpus of real bulletins that the conformance runs read (the build's NIMBRIX_CORPUS_DIR,
// outside the repository). Every other test runs on the bulletins of tests/fixtures/.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace corpus {

inline std::filesystem::path Folder() { return NIMBRIX_CORPUS_DIR; }

// Empty when the corpus and each of its `parts` (folders or files in it) are present;
// otherwise the reason a conformance run skips, naming the first missing folder.
inline std::string Missing(std::initializer_list<const char*> parts = {})
{
    std::error_code error;
    if (!std::filesystem::is_directory(Folder(), error))
        return "conformance run: the corpus of real bulletins is not present at " + Folder().string();
    for (const char* part : parts)
        if (!std::filesystem::exists(Folder() / part, error))
            return "conformance run: the corpus of real bulletins is not present at " + (Folder() / part).string();
    return {};
}

// The files of a corpus folder in name order; with `recursive`, of its subfolders too, the
// list of sources excepted.
inline std::vector<std::filesystem::path> Files(const std::string& folder, bool recursive = false)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    const std::filesystem::path root = folder.empty() ? Folder() : Folder() / folder;
    if (!std::filesystem::is_directory(root, error))
        return files;
    auto add = [&files](const std::filesystem::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().filename() != "SOURCES.md")
            files.push_back(entry.path());
    };
    if (recursive)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error))
            add(entry);
    else
        for (const auto& entry : std::filesystem::directory_iterator(root, error))
            add(entry);
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace corpus

// Skips the running test (a conformance run) unless the corpus and the named parts of it are
// present: SKIP_WITHOUT_CORPUS("metar", "taf");
#define SKIP_WITHOUT_CORPUS(...)                                                               \
    if (const std::string corpusMissing_ = corpus::Missing({__VA_ARGS__}); corpusMissing_.empty()) { \
    } else                                                                                     \
        GTEST_SKIP() << corpusMissing_
