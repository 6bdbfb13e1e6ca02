// The frontends' own numbered files: the first sparn-NNNN name of the
// extension that no file holds, the next one when another program takes it
// meanwhile, and none after a failure.
#include "platform/common/numbered_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

using pc::NameUse;
using test_support::ScratchDirectory;

TEST(NumberedName, TheFirstFreeNameOfTheExtensionIsOffered) {
    ScratchDirectory scratch;
    // Leaves a gap at 3 among the .png files, with 4 already held, so counting on from the highest
    // number would give the wrong name. The .keys file with number 3 must not block the .png one.
    for (const char* name : {"sparn-0001.png", "sparn-0002.png", "sparn-0004.png", "sparn-0003.keys"})
        test_support::write_file(name, {1});
    std::vector<std::string> offered;
    const auto take_first = [&](const std::string& name) {
        offered.push_back(name);
        // Claims success without making a file, so the directory is the same for both calls.
        return NameUse::MADE;
    };
    EXPECT_EQ(pc::make_numbered_file("png", take_first), "sparn-0003.png");
    EXPECT_EQ(pc::make_numbered_file("keys", take_first), "sparn-0001.keys");
    // One offer per call: names already on disk are passed over without asking.
    EXPECT_EQ(offered, (std::vector<std::string>{"sparn-0003.png", "sparn-0001.keys"}));
}

TEST(NumberedName, ANameTakenMeanwhileGivesTheNextAndAFailureEndsTheSearch) {
    ScratchDirectory scratch;
    std::vector<std::string> offered;
    const std::string made = pc::make_numbered_file("png", [&](const std::string& name) {
        offered.push_back(name);
        // The name is added before the count is read, so the first two offers are TAKEN and the
        // third is MADE. The directory is empty, so only these answers move the search on.
        return offered.size() < 3 ? NameUse::TAKEN : NameUse::MADE;
    });
    EXPECT_EQ(made, "sparn-0003.png");

    offered.clear();
    const std::string failed = pc::make_numbered_file("keys", [&](const std::string& name) {
        offered.push_back(name);
        return NameUse::FAILED;
    });
    // Failure is an empty name, after a single offer.
    EXPECT_EQ(failed, "");
    EXPECT_EQ(offered, (std::vector<std::string>{"sparn-0001.keys"}));
}

TEST(NumberedName, TheRangeNamesTheFirstAndTheLast) {
    EXPECT_EQ(pc::numbered_name_range("keys"), "sparn-0001.keys ... sparn-9999.keys");
}

}  // namespace
