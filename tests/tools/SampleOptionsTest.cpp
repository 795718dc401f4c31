/*
 * Checks the command-line parser for sample catalogues: each flag fills its field, an empty
 * argument list leaves every count at zero and the output folder empty, and any malformed line
 * throws UsageError.
 */
#include "tools/SampleOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleOptionsTest, ReadsEveryOption) {
    // Each flag takes its value from the next argument, so a flag and its value are always
    // separate entries in the list.
    const SampleOptions options = parseSampleOptions(
        {"--kinds", "200", "--products", "10000", "--params", "40", "--out", "/tmp/set"});
    EXPECT_EQ(options.catalogue.kinds, 200);
    EXPECT_EQ(options.catalogue.products, 10000);
    EXPECT_EQ(options.catalogue.params, 40);
    EXPECT_EQ(options.outDir, "/tmp/set");
    EXPECT_FALSE(options.help);
}

TEST(SampleOptionsTest, NoArgumentsMeanTheCatalogueAsItIs) {
    const SampleOptions options = parseSampleOptions({});
    EXPECT_EQ(options.catalogue.kinds, 0);
    EXPECT_EQ(options.catalogue.products, 0);
    EXPECT_EQ(options.catalogue.params, 0);
    EXPECT_TRUE(options.outDir.isEmpty());
    EXPECT_TRUE(parseSampleOptions({"--help"}).help);
}

TEST(SampleOptionsTest, RefusesBadCommandLines) {
    // The refused lines are a flag with no value, a zero or negative count, a count with trailing
    // text or no digits, an unknown flag, a bare word and a last flag left without a value.
    const QList<QStringList> cases = {
        {"--kinds"},
        {"--out"},
        {"--kinds", "0"},
        {"--products", "-5"},
        {"--params", "4x"},
        {"--params", ""},
        {"--rows", "3"},
        {"out"},
        {"--kinds", "3", "--products"},
    };
    for (const QStringList& arguments : cases) {
        // The joined arguments are streamed into the failure message, so a line that fails to
        // throw names itself.
        EXPECT_THROW(parseSampleOptions(arguments), UsageError)
            << arguments.join(' ').toStdString();
    }
}

} // namespace
