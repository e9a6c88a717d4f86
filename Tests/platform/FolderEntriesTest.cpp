/*
 * Tests FolderEntries, which lists a folder's direct children as names with a folder flag. The
 * tests expect the dot entries and anything inside subfolders to be left out. They expect a
 * non-ASCII UTF-8 name to come back unchanged, a trailing delimiter to make no difference, and an
 * empty or missing folder to give no entries.
 */
#include "platform/FolderEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/PathText.h"
#include "support/TempDir.h"

namespace {

// Sorts the pairs so the test does not depend on the order the system lists entries; names are
// moved out of the by-value copy.
std::vector<std::pair<std::string, bool>> Sorted(std::vector<TFolderEntry> entries)
{
    std::vector<std::pair<std::string, bool>> named;
    for (TFolderEntry& entry : entries)
        named.emplace_back(std::move(entry.Name), entry.IsFolder());
    std::sort(named.begin(), named.end());
    return named;
}

TEST(FolderEntries, NamesFilesAndFoldersWithTheirAttributesWithoutTheDotEntriesWithOrWithoutATrailingDelimiter)
{
    TTempDir temp;
    std::ofstream(Utf8Path(temp.File("Blue Sky.png"))) << "x";
    std::ofstream(Utf8Path(temp.File("Linen \xC3\xA9t\xC3\xA9.jpg"))) << "x";
    std::filesystem::create_directory(Utf8Path(temp.File("nature")));
    // A file inside "nature" that must not appear, since only direct children are listed.
    std::ofstream(Utf8Path(temp.File("nature" + std::string(1, PathDelim) + "leaf.ico"))) << "x";
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Blue Sky.png", false},
        {"Linen \xC3\xA9t\xC3\xA9.jpg", false},
        {"nature", true},
    };
    const std::string folder = TTempDir::ToUtf8(temp.Path());
    EXPECT_EQ(Sorted(FolderEntries(folder)), expected);
    // The same folder with a trailing delimiter must give the same list.
    EXPECT_EQ(Sorted(FolderEntries(IncludeTrailingDelimiter(folder, PathDelim))), expected);
}

TEST(FolderEntries, AnEmptyOrMissingFolderHasNoEntries)
{
    TTempDir temp;
    EXPECT_TRUE(FolderEntries(temp.File("")).empty());
    EXPECT_TRUE(FolderEntries(temp.File("missing")).empty());
}

}  // namespace
